/*
 * Runs a program once and prints its result label, after optional calculator lines and the setting
 * of p. Lines, p and program share one session, so what the lines assign or declare is there when
 * the program starts. Preparation that fails ends the command without running the program; once it
 * has run, the label is printed whether it succeeded or not.
 */
#include <ostream>

#include "calculator/core/calculator_session.h"
#include "calculator/core/reason_english.h"
#include "cli/commands.h"
#include "cli/console_display.h"
#include "cli/failure_reason.h"
#include "cli/input_text.h"
#include "cli/interrupt_stops.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich::cli {

namespace {

int RunRun(const ParsedArguments& args, Streams& io) {
  if (args.Has("--p") && args.Has("--no-p")) throw UsageError("--p and --no-p exclude each other");
  // Without --p the value is 1+1j; it is parsed even before the program file is opened.
  const ComplexValue p = args.ComplexOptionValue("--p", ComplexValue{1.0, 1.0});
  const std::string& path = args.Positionals().at(0);
  Text program;
  std::string error;
  if (!ReadProgramInput(path, io.in, program, error)) {
    io.err << "bromwich-cli run: " << error << "\n";
    return kExitFailed;
  }
  // From here on a stop signal ends the command through the run.
  InterruptStops interrupts;
  ConsoleDisplay display(io.err);
  // Has to be set before the run, since the display gathers the execution list while the program
  // is running.
  display.SetKeepsProgramList(args.Has("--listing"));
  CalculatorSession session(&display, LanguageOptions(args));
  session.SetProgramText(program);
  ReportReadingWarnings(io.err, "run", session.Context(), program);
  const std::vector<std::string> lines = args.Values("--line");
  // The lines are entered in the order given, so a later one can use an earlier one's memory. The
  // first failure ends the loop, and the message counts from 1.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Text line = FromUtf8(lines[i]);
    const EnterOutcome entered = session.Enter(line);
    if (entered.ok) continue;
    io.err << "bromwich-cli run: --line " << i + 1 << " '" << lines[i]
           << "' failed; the program was not run\n";
    ReportReason(io.err, "run", EnglishReason(entered.reason));
    return kExitFailed;
  }
  // Set after the lines, so --line p=2 is overwritten with 1+1j unless --p gives another value or
  // --no-p skips this step. The order of the two operands keeps --no-p from touching p at all.
  if (!args.Has("--no-p") && !session.SetLaplaceVariable(p)) {
    io.err << "bromwich-cli run: cannot set p\n";
    return kExitFailed;
  }
  const bool ok = session.RunProgram(false).ok;
  // The list precedes the label, which leaves the label as the last line on standard output for
  // scripts that read it there.
  if (args.Has("--listing")) {
    for (const Text& entry : display.ProgramList()) io.out << ToUtf8(entry) << "\n";
  }
  io.out << ToUtf8(display.Kai()) << "\n";
  // Flushed so that the label appears ahead of the notes and the failure reason on standard error.
  io.out.flush();
  // Success alone is not enough: the label must also be showing a result, or there is no value to
  // describe.
  if (ok && display.KaiIsResult()) {
    NoteHiddenParts(io.err, "run", display.Result(), display.ResultSingle());
  }
  if (!ok) {
    ReportReason(io.err, "run",
                 ProgramFailureReason(session.Context(), program, display.Messages()));
  }
  return ok ? kExitOk : kExitFailed;
}

}  // namespace

Command MakeRunCommand() {
  Command c;
  c.name = "run";
  c.synopsis = "run a program file through the run driver";
  c.help =
      "usage: bromwich-cli run [options] [--line LINE]... [--p RE,IM | --no-p] [--listing] "
      "PROGRAM\n"
      "\n"
      "Reads the program file PROGRAM (UTF-8, or CP932 when it is not valid UTF-8) as the\n"
      "calculator reads it, handles each --line as a calculator input line (nothing printed),\n"
      "sets the global p = RE + IMj (default 1,1, as the test-run button does) unless --no-p,\n"
      "and runs the program. Analysis and run-time messages go to standard error.\n"
      "\n"
      "  --line LINE   an input line before the run (repeatable): x=3, Dim A(3), Global g\n"
      "  --p RE,IM     the Laplace variable p (default 1,1)\n"
      "  --no-p        leave p unset\n"
      "  --listing     print the execution list after the run, one entry per line\n"
      "\n"
      "Prints last the result label: Result=..., Code Error<pages> (analysis failed) or\n"
      "End of Analize Page Number=<pages> (run-time failure). Ctrl+C stops a running program.\n"
      "Exit status 1 when the run failed.\n";
  c.options.flags = {"--no-p", "--listing"};
  c.options.valued = {"--line", "--p"};
  // Listed as repeated as well as valued, so that Values("--line") can return several entries.
  c.options.repeated = {"--line"};
  c.options.minPositionals = 1;
  c.options.maxPositionals = 1;
  c.usesPrecision = true;
  c.usesCaseSensitivity = true;
  c.run = RunRun;
  return c;
}

}  // namespace bromwich::cli
