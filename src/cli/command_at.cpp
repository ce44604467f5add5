/*
 * Computes f(t) at the requested times from a program of F(p) and writes the outcome as CSV, with
 * the doubts on standard error. The options and times are settled first, then the program text is
 * read and loaded into a session, and RunAutomatic fills one result that feeds both the doubt
 * reports and the CSV. The factory at the end ties this run function to the name, help text and
 * option lists of the command.
 */
#include <ostream>

#include "calculator/core/calculator_session.h"
#include "cli/automatic_console.h"
#include "cli/commands.h"
#include "cli/console_display.h"
#include "cli/input_text.h"
#include "cli/talbot_console.h"
#include "cli/time_options.h"
#include "cli/transform_output.h"
#include "language/interpreter/evaluation/condition_tokens.h"

namespace bromwich::cli {

namespace {

// Puts the column line first and lets AppendAtCsvRows add the rows to the same string, so
// WriteResult gets the text in one piece.
std::string AtCsv(const std::vector<CheckedValue>& values) {
  std::string csv(kAtCsvColumns);
  csv += '\n';
  AppendAtCsvRows(csv, values, {});
  return csv;
}

int RunAtCommand(const ParsedArguments& args, Streams& io) {
  // Options and times come before the program is read, so a refusal here leaves standard input
  // untouched when PROGRAM is "-".
  const AutomaticOptions options = AtOptions(args);
  const std::vector<double> times = RequestedTimes(args);
  Text program;
  std::string error;
  if (!ReadProgramInput(args.Positionals().front(), io.in, program, error)) {
    io.err << "bromwich-cli at: " << error << "\n";
    return kExitFailed;
  }
  ConsoleDisplay display(io.err);
  CalculatorSession session(&display, LanguageOptions(args));
  session.SetProgramText(program);
  AutomaticResult result;
  // The program fails at some points (Exp(-p) far left of sigma) without a message for each:
  // the causes of doubt say where.
  const QuietAttempt quiet(session.Context());
  const int status =
      RunAutomatic(session.GenerationProgram(), session.Display(), times, options, io, result);
  // A status other than kExitOk ends the command before any CSV is written.
  if (status != kExitOk) return status;
  bool uncertain = false, failed = false;
  for (const CheckedValue& v : result.values) {
    if (v.status == AutomaticStatus::Ok) continue;
    ReportDoubt(io.err, "at", "", v);
    uncertain = true;
    // A time without a value is both uncertain and failed; the flags stay set whatever the later
    // times give.
    failed = failed || v.status == AutomaticStatus::NoValue;
  }
  // The rows are written even when times are in doubt, and a failed write decides the exit status
  // before they do.
  const int written = WriteResult(args, AtCsv(result.values), io, "at");
  if (written != kExitOk) return written;
  // One uncertain time that still has a value gives 0 without --strict and 1 with it; a NoValue
  // time gives 1 either way.
  return failed || (uncertain && args.Has("--strict")) ? kExitFailed : kExitOk;
}

}  // namespace

Command MakeAtCommand() {
  Command c;
  c.name = "at";
  c.synopsis = "f(t) at chosen times by two methods, with an error estimate and a status";
  c.help = std::string(
               "usage: bromwich-cli at [options] (--at t1,t2,... | --N 256 --T 5) [--tol 1e-8]\n"
               "         [--sigma S] [--M 24] [--strict] [--output FILE] PROGRAM\n\n"
               "Compute f(t) from the program of F(p) by two independent methods, de Hoog's\n"
               "accelerated Fourier series and the Talbot contour, both right of sigma, with\n"
               "more terms and nodes until they agree within the tolerance. Where they never\n"
               "do (delays, jumps, oscillations), the FFT road is the second method: the FFT\n"
               "inversion with N = 4096 on a period of twice the largest such time, corrected\n"
               "by its own error estimate (2 * 2049 more evaluations for those times together).\n"
               "Writes the CSV t,f,error,method,status (17 significant digits): error is the\n"
               "estimated |f - exact|, method the one whose value is given (de Hoog, Talbot or\n"
               "FFT), status \"ok\" when two methods agree within tol*max(|f|, 1e-3 * the\n"
               "largest |f| over the times), else \"uncertain\", with the likely cause and a\n"
               "suggestion on standard error. A time at which the program fails on every\n"
               "method has empty f and error. PROGRAM \"-\" is standard input. How to read the\n"
               "estimates: docs/accuracy.md.\n\n"
               "  --tol TOL          the relative tolerance, above 0 and below 1 (default 1e-8)\n"
               "  --M M              the first Talbot rung, 4 to 64 nodes (default 24)\n"
               "  --strict           exit 1 when any time is uncertain\n") +
           kTimeOptionsHelp +
           "  --output FILE      write to FILE (replaced atomically); \"-\" is standard output\n\n"
           "Ctrl+C stops the work; a progress line shows on a terminal. Exit status 0, also with\n"
           "uncertain times (unless --strict); 1 when the program fails at every point of a\n"
           "time, on a stop, or with --strict and an uncertain time; 2 bad usage.\n";
  c.options.flags = {"--strict"};
  c.options.valued = {"--at", "--N", "--T", "--tol", "--sigma", "--M", "--output"};
  // RunAtCommand takes Positionals().front() unchecked, so one positional must be demanded here.
  c.options.minPositionals = 1;
  c.options.maxPositionals = 1;
  c.usesCaseSensitivity = true;
  c.run = RunAtCommand;
  return c;
}

}  // namespace bromwich::cli
