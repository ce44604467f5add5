#include <ostream>

#include "calculator/core/calculator_session.h"
#include "cli/commands.h"
#include "cli/console_display.h"

namespace bromwich::cli {

namespace {

int RunEval(const ParsedArguments& args, Streams& io) {
  ConsoleDisplay display(io.err);
  CalculatorSession session(&display, LanguageOptions(args));
  bool failed = false;
  for (const std::string& line : args.Positionals()) {
    const EnterOutcome outcome = session.Enter(FromUtf8(line));
    io.out << ToUtf8(outcome.label) << "\n";
    failed = failed || !outcome.ok;
  }
  io.out.flush();
  return failed ? kExitFailed : kExitOk;
}

}  // namespace

Command MakeEvalCommand() {
  Command c;
  c.name = "eval";
  c.synopsis = "evaluate calculator input lines";
  c.help =
      "usage: bromwich-cli eval [options] LINE...\n"
      "\n"
      "Handles each LINE as the calculator's Enter does, in order, on one interpreter:\n"
      "an expression (1+2j, Sqrt(-4)), an assignment to a memory (x=3, A(2)=5) or a\n"
      "declaration (Dim A(3), B(2,2) / Global g). Prints one line per LINE: the text the\n"
      "result label shows, or \"Error\". Messages go to standard error.\n"
      "Exit status 1 when any line failed. Put \"--\" before lines that begin with \"-\"\n"
      "and a letter (-- -x*2).\n";
  c.options.minPositionals = 1;
  c.options.maxPositionals = -1;
  c.run = RunEval;
  return c;
}

}  // namespace bromwich::cli
