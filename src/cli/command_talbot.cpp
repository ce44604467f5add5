/*
 * Provides the talbot command, which turns the program of F(p) into a CSV of t and f.
 * MakeTalbotCommand describes the command and attaches RunTalbotCommand as its handler. A run
 * settles the options, reads the program, and computes the values before it hands anything to
 * WriteResult. A failure before that returns its exit status, so no partial CSV is written.
 */
#include <ostream>

#include "calculator/core/calculator_session.h"
#include "cli/commands.h"
#include "cli/console_display.h"
#include "cli/input_text.h"
#include "cli/talbot_console.h"
#include "cli/time_options.h"
#include "cli/transform_output.h"

namespace bromwich::cli {

namespace {

// Reads values at the index of each time, so values must be at least as long as times. No times
// leave only the header line.
std::string TalbotCsv(std::span<const double> times, std::span<const double> values) {
  std::string csv = "t,f\n";
  for (std::size_t i = 0; i < times.size(); ++i) {
    csv += Digits17(times[i]) + "," + Digits17(values[i]) + "\n";
  }
  return csv;
}

int RunTalbotCommand(const ParsedArguments& args, Streams& io) {
  const int m = TalbotNodeOption(args);
  const std::vector<double> times = RequestedTimes(args);
  const double sigma = SigmaOption(args);
  Text program;
  std::string error;
  // front() needs at least one positional argument, which minPositionals below asks for.
  if (!ReadProgramInput(args.Positionals().front(), io.in, program, error)) {
    io.err << "bromwich-cli talbot: " << error << "\n";
    return kExitFailed;
  }
  ConsoleDisplay display(io.err);
  // The session is given the display's address, so display is declared first and destroyed last.
  CalculatorSession session(&display, LanguageOptions(args));
  session.SetProgramText(program);
  std::vector<double> values;
  const int status = RunTalbot(session.GenerationProgram(), session.Display(), times, m, sigma, io,
                               "talbot", values);
  if (status != kExitOk) return status;
  return WriteResult(args, TalbotCsv(times, values), io, "talbot");
}

}  // namespace

Command MakeTalbotCommand() {
  Command c;
  c.name = "talbot";
  c.synopsis = "invert a program's F(p) at chosen times by the fixed Talbot method";
  // The default of 24 stands here as text, apart from TalbotNodeOption, so the two have to change
  // together. By the rule below, 24 nodes suit sin(w*t) up to w*t of about 10.9 (24 / 2.2).
  c.help =
      "usage: bromwich-cli talbot [options] [--M 24] (--at t1,t2,... | --N 256 --T 5)\n"
      "         [--sigma S] [--output FILE] PROGRAM\n\n"
      "Compute f(t) from the program of F(p) by the fixed Talbot method: F is evaluated at M\n"
      "points of a contour that lies right of sigma and encloses the singularities left of it;\n"
      "smooth F come out to about 12 significant digits. Writes the CSV t,f (17 significant\n"
      "digits). PROGRAM \"-\" is standard input. It gives no error estimate: bromwich-cli at\n"
      "checks each value by a second method (docs/accuracy.md).\n"
      "An oscillating f such as sin(w*t) needs M above about 2.2*w*t; delays and jumps need the\n"
      "FFT road (invert).\n"
      "Changed: the default M was 32 and the contour was not shifted; now M = 24 (a digit more\n"
      "for smooth F) and the contour lies right of sigma, so a pole right of 0 (growth such as\n"
      "1/(p-2) with sigma > 2) is right at every t. --sigma 0 --M 32 gives the former values.\n\n"
      "  --M M              nodes per time, from 4 to 64 (default 24)\n"
      "  --output FILE      write to FILE (replaced atomically); \"-\" is standard output\n\n"
      "Ctrl+C stops the work; a progress line shows on a terminal. Exit status 1 when the\n"
      "program fails at a node (its t, k and p are named).\n";
  // The two leading blanks make find pass over [--output FILE] in the usage lines and stop at the
  // option list. Without a match find gives npos, and insert throws std::out_of_range.
  c.help.insert(c.help.find("  --output FILE"), kTimeOptionsHelp);
  c.options.valued = {"--M", "--at", "--N", "--T", "--sigma", "--output"};
  c.options.minPositionals = 1;
  c.options.maxPositionals = 1;
  c.run = RunTalbotCommand;
  return c;
}

}  // namespace bromwich::cli
