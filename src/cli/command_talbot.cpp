#include <ostream>

#include "calculator/core/calculator_session.h"
#include "cli/commands.h"
#include "cli/console_display.h"
#include "cli/input_text.h"
#include "cli/talbot_console.h"
#include "cli/transform_output.h"
#include "transform/core/inversion_check.h"

namespace bromwich::cli {

namespace {

// One time of --at: a finite number above 0.
double ReadTime(const std::string& text) {
  const std::optional<double> t = FiniteNumber(text);
  if (!t) throw UsageError("--at needs numbers separated by commas, not '" + text + "'");
  if (*t <= 0) throw UsageError("--at: every time must be above 0, not " + text);
  return *t;
}

std::vector<double> ReadTimes(const std::string& list) {
  std::vector<double> times;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    times.push_back(ReadTime(list.substr(start, comma - start)));
    if (comma == std::string::npos) return times;
    start = comma + 1;
  }
}

// tₙ = n·T/N, n = 1 … N−1, the times of invert --check.
std::vector<double> GridTimes(const ParsedArguments& args) {
  TransformParams params;
  const int n = args.IntValue("--N", params.WordNumber);
  if (n < 4 || !IsTransformableWordNumber(n)) {
    throw UsageError("--N must be a power of two from 4 to 4096, not " + std::to_string(n));
  }
  params.WordNumber = static_cast<std::int16_t>(n);
  params.Tend = args.DoubleValue("--T", params.Tend);
  if (params.Tend <= 0) throw UsageError("--T must be above 0");
  return CheckTimes(params);
}

std::vector<double> RequestedTimes(const ParsedArguments& args) {
  const bool grid = args.Has("--N") || args.Has("--T");
  if (args.Has("--at") == grid) {
    throw UsageError(grid ? "--at excludes --N and --T" : "give --at t1,t2,... or --N and --T");
  }
  return grid ? GridTimes(args) : ReadTimes(*args.Value("--at"));
}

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
  Text program;
  std::string error;
  if (!ReadProgramInput(args.Positionals().front(), io.in, program, error)) {
    io.err << "bromwich-cli talbot: " << error << "\n";
    return kExitFailed;
  }
  ConsoleDisplay display(io.err);
  CalculatorSession session(&display, LanguageOptions(args));
  session.SetProgramText(program);
  std::vector<double> values;
  const int status =
      RunTalbot(session.GenerationProgram(), session.Display(), times, m, io, "talbot", values);
  if (status != kExitOk) return status;
  return WriteResult(args, TalbotCsv(times, values), io, "talbot");
}

}  // namespace

Command MakeTalbotCommand() {
  Command c;
  c.name = "talbot";
  c.synopsis = "invert a program's F(p) at chosen times by the fixed Talbot method";
  c.help =
      "usage: bromwich-cli talbot [options] [--M 32] (--at t1,t2,... | --N 256 --T 5)\n"
      "         [--output FILE] PROGRAM\n\n"
      "Compute f(t) from the program of F(p) by the fixed Talbot method: F is evaluated at M\n"
      "points of a contour that encloses its singularities, so no gamma0 is needed and smooth\n"
      "F come out to about 10 significant digits. Writes the CSV t,f (17 significant digits).\n"
      "PROGRAM \"-\" is standard input.\n"
      "An oscillating f such as sin(w*t) needs M above about 2.2*w*t.\n\n"
      "  --M M              nodes per time, from 4 to 64 (default 32)\n"
      "  --at t1,t2,...     the times, each above 0\n"
      "  --N N, --T T       the times n*T/N, n = 1 ... N-1, of an inversion with N points\n"
      "                     (a power of two from 4 to 4096, default 256) and period T (default 5)\n"
      "  --output FILE      write to FILE (replaced atomically); \"-\" is standard output\n\n"
      "Ctrl+C stops the work; a progress line shows on a terminal. Exit status 1 when the\n"
      "program fails at a node (its t, k and p are named).\n";
  c.options.valued = {"--M", "--at", "--N", "--T", "--output"};
  c.options.minPositionals = 1;
  c.options.maxPositionals = 1;
  c.run = RunTalbotCommand;
  return c;
}

}  // namespace bromwich::cli
