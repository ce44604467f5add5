/*
 * Runs the command line: RunCli chooses help, version or a command by the first argument and turns
 * the outcome into an exit status. For a command it adds the common options to a copy of the
 * command's OptionSpec, parses the rest and hands the result to the command's run. Usage errors
 * and exhausted memory are caught here and told on io.err. Whatever writes its answer to io.out
 * ends in OutputStatus, which can still turn success into failure.
 */
#include "cli/cli_app.h"

#include <new>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/language_help.h"

namespace bromwich::cli {

namespace {

const char* const kOverview =
    "usage: bromwich-cli COMMAND [options] ...\n"
    "\n"
    "Numerical inverse Laplace transform and programmable complex calculator.\n"
    "\n"
    "Commands:\n";

void PrintCommandHelp(std::ostream& out, const Command& command) {
  out << command.help << "\nCommon options:\n";
  // The language options are shown just for commands that use them, although AddCommonOptions
  // makes them acceptable to the others too.
  if (command.usesPrecision)
    out << "  --full-precision   show results with 15 significant digits (by default 6, and\n"
           "                     a part below 1E-10 of the whole value or of the other part\n"
           "                     shows as 0, the value in full then following on standard\n"
           "                     error)\n";
  if (command.usesCaseSensitivity) out << "  --case-sensitive   compare variable names exactly\n";
  out << "  -h, --help         show this help\n";
}

void PrintOverview(std::ostream& out) {
  out << kOverview;
  for (const auto& c : Commands()) {
    // Pads the name to 13 columns so that the synopses line up: a two-letter name gets 11 spaces,
    // and one of 13 or more letters still gets one.
    out << "  " << c.name << std::string(c.name.size() < 13 ? 13 - c.name.size() : 1, ' ')
        << c.synopsis << "\n";
  }
  out << "\n  bromwich-cli --version\n  bromwich-cli help COMMAND    (or COMMAND --help)\n"
         "  bromwich-cli help language   the calculation language in short\n";
}

}  // namespace

void AddCommonOptions(OptionSpec& spec) {
  spec.flags.insert({"--full-precision", "--case-sensitive", "--help", "-h"});
}

SessionOptions LanguageOptions(const ParsedArguments& args) {
  SessionOptions options;
  options.caseSensitive = args.Has("--case-sensitive");
  // The sense is reversed: the short display is the default and the flag turns it off.
  options.singleDisplay = !args.Has("--full-precision");
  return options;
}

const std::vector<Command>& Commands() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<Command> commands = BuildCommands();
  return commands;
}

// Exit status after `name` wrote to standard output: what never got there (a full disk, a closed
// pipe) is a failure.
int OutputStatus(Streams& io, const std::string& name, int status) {
  // Buffered text may fail only when it is flushed, so the stream's state means little before
  // this.
  io.out.flush();
  // A status that already tells of a failure is kept, without a second message.
  if (!io.out && status == kExitOk) {
    io.err << name << ": cannot write standard output\n";
    return kExitFailed;
  }
  return status;
}

int RunCli(const std::vector<std::string>& args, Streams io) {
  if (args.empty()) {
    // Without arguments the overview is an answer to wrong usage, so it goes to the error stream;
    // when asked for, it goes to standard output.
    PrintOverview(io.err);
    return kExitUsage;
  }
  const std::string& first = args[0];
  // A bare "help" has no topic and falls through to the overview below.
  if (first == "help" && args.size() > 1) {
    if (args[1] == "language") {
      io.out << kLanguageHelp;
      return OutputStatus(io, "bromwich-cli help", kExitOk);
    }
    const std::optional<Command> topic = MakeCommand(args[1]);
    // args.back() is the word at fault in both cases: the unknown topic when it stands alone, or
    // the last surplus word, such as "x" in "help at x".
    if (!topic || args.size() > 2) {
      io.err << "bromwich-cli help: no help on '" << args.back()
             << "' (a command name or language)\n";
      return kExitUsage;
    }
    PrintCommandHelp(io.out, *topic);
    return OutputStatus(io, "bromwich-cli help", kExitOk);
  }
  if (first == "--help" || first == "-h" || first == "help") {
    PrintOverview(io.out);
    return OutputStatus(io, "bromwich-cli", kExitOk);
  }
  if (first == "--version") {
    io.out << "bromwich-cli " << BROMWICH_VERSION << "\n";
    return OutputStatus(io, "bromwich-cli", kExitOk);
  }
  // Only the command that runs is built, not the whole list.
  const std::optional<Command> command = MakeCommand(first);
  if (!command) {
    io.err << "bromwich-cli: unknown command '" << first << "' (see bromwich-cli --help)\n";
    return kExitUsage;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Help is looked for before parsing, so it is shown even when other arguments are wrong or
  // missing. After "--" the words are positionals, and "--help" there asks for nothing.
  for (const auto& a : rest) {
    if (a == "--") break;
    if (a == "--help" || a == "-h") {
      PrintCommandHelp(io.out, *command);
      return OutputStatus(io, "bromwich-cli " + command->name, kExitOk);
    }
  }
  try {
    OptionSpec spec = command->options;
    AddCommonOptions(spec);
    const ParsedArguments parsed = ParseArguments(rest, spec);
    // The run stays inside the try because typed readers such as IntValue throw UsageError only
    // when the command reads its values.
    return OutputStatus(io, "bromwich-cli " + command->name, command->run(parsed, io));
  } catch (const UsageError& e) {
    io.err << "bromwich-cli " << command->name << ": " << e.what() << " (see bromwich-cli "
           << command->name << " --help)\n";
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    // Sends out what the command had already written before the message follows on the other
    // stream.
    io.out.flush();
    io.err << "bromwich-cli " << command->name << ": out of memory\n";
    return kExitFailed;
  }
}

}  // namespace bromwich::cli
