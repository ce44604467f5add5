/*
 * Evaluates calculator lines one after another in a single session and prints one result label per
 * line. The lines come from the arguments or, when there are none, from standard input, which is
 * read whole before the first evaluation. A failing line gets its diagnosis on standard error and
 * the loop goes on; the failure is remembered for the exit status.
 */
#include <ostream>
#include <string>
#include <vector>

#include "calculator/core/calculator_session.h"
#include "calculator/core/reason_english.h"
#include "cli/commands.h"
#include "cli/console_display.h"
#include "cli/failure_reason.h"
#include "cli/input_text.h"
#include "cli/interrupt_stops.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/diagnosis/failure_diagnosis.h"
#include "language/interpreter/interpreter_context.h"
#include "transform/core/sample_generation.h"

namespace bromwich::cli {

namespace {

// One input line: its result label on standard output; after a failure the language's message
// (already on standard error) is followed by the diagnosis.
bool EvalLine(CalculatorSession& session, const std::string& line, Streams& io) {
  const Text text = FromUtf8(line);
  const EnterOutcome outcome = session.Enter(text);
  io.out << ToUtf8(outcome.label) << "\n";
  if (outcome.ok) NoteHiddenParts(io.err, "eval", outcome.value, session.Context().SingleDisplay);
  if (!outcome.ok) {
    // The label is flushed before the diagnosis goes to the other stream, so the two keep their
    // order on a shared terminal.
    io.out.flush();
    ReportReason(io.err, "eval", EnglishReason(outcome.reason));
  }
  return outcome.ok;
}

int RunEval(const ParsedArguments& args, Streams& io) {
  std::vector<std::string> lines = args.Positionals();
  if (lines.empty()) {
    // Lines from standard input, read as run reads "-"; blank lines are skipped.
    std::vector<Text> input;
    std::string error;
    if (!ReadInputLines("-", io.in, input, error)) {
      io.err << "bromwich-cli eval: " << error << "\n";
      return kExitFailed;
    }
    for (const Text& line : input) {
      // A line of nothing but spaces and tabs is dropped, so it prints no label.
      if (line.find_first_not_of(U" \t") != Text::npos) lines.push_back(ToUtf8(line));
    }
  }
  InterruptStops interrupts;
  ConsoleDisplay display(io.err);
  // One session serves all lines, so memories last: x=3 followed by x*2 gives 6.
  CalculatorSession session(&display, LanguageOptions(args));
  bool failed = false;
  for (const std::string& line : lines) {
    // The stop is looked for before each line; labels already printed stay, and the status is 1
    // even if they all succeeded.
    if (ConsoleStopRequested()) {
      io.out.flush();
      io.err << ToUtf8(kStatusStopped) << "\n";
      return kExitFailed;
    }
    // EvalLine must stand left of ||: with the operands swapped, lines after the first failure
    // would not be evaluated.
    failed = !EvalLine(session, line, io) || failed;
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
      "usage: bromwich-cli eval [options] [LINE...]\n"
      "\n"
      "Handles each LINE as the calculator's Enter does, in order, on one interpreter:\n"
      "an expression (1+2j, Sqrt(-4)), an assignment to a memory (x=3, A(2)=5) or a\n"
      "declaration (Dim A(3), B(2,2) / Global g). Prints one line per LINE: the text the\n"
      "result label shows, or \"Error\". Without LINE arguments the lines come from standard\n"
      "input, read whole as run reads \"-\" (blank lines skipped):\n"
      "printf '1+2\\nsin(1)\\n' | bromwich-cli eval\n"
      "Messages go to standard error; after a failure a line \"bromwich-cli eval: ...\" says\n"
      "why. Exit status 1 when any line failed. Put \"--\" before lines that begin with \"-\"\n"
      "and a letter (-- -x*2). bromwich-cli help language summarises the language.\n";
  c.options.minPositionals = 0;
  // -1 sets no upper limit on the number of lines, while the minimum of 0 opens the way to
  // standard input.
  c.options.maxPositionals = -1;
  c.usesPrecision = true;
  c.usesCaseSensitivity = true;
  c.run = RunEval;
  return c;
}

}  // namespace bromwich::cli
