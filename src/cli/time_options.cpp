/*
 * Turns the options for times and abscissa into numbers and throws UsageError for a value or
 * combination that cannot be used. The times come from a typed list or from the grid of an
 * inversion, never from both. The grid and the default abscissa read the period through the same
 * function, so they agree on it.
 */
#include "cli/time_options.h"

#include <string>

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

// Keeps the order and any duplicates as typed. An empty piece, as in "1,,2" or after a last comma,
// goes to ReadTime too and is not skipped.
std::vector<double> ReadTimes(const std::string& list) {
  std::vector<double> times;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    // For the last piece comma is npos, and the huge count that results makes substr stop at the
    // end of the list.
    times.push_back(ReadTime(list.substr(start, comma - start)));
    if (comma == std::string::npos) return times;
    start = comma + 1;
  }
}

double PeriodOption(const ParsedArguments& args) {
  const double period = args.DoubleValue("--T", TransformParams{}.Tend);
  // Written as a negation so that a NaN, which fails every comparison, is refused too.
  if (!(period > 0)) throw UsageError("--T must be above 0");
  return period;
}

// tₙ = n·T/N, n = 1 … N−1, the times of invert --check.
std::vector<double> GridTimes(const ParsedArguments& args) {
  TransformParams params;
  const int n = args.IntValue("--N", params.WordNumber);
  // This check must come before the cast to 16 bits below; the largest accepted value, 4096, fits.
  if (n < 4 || !IsTransformableWordNumber(n)) {
    throw UsageError("--N must be a power of two from 4 to 4096, not " + std::to_string(n));
  }
  params.WordNumber = static_cast<std::int16_t>(n);
  params.Tend = PeriodOption(args);
  return CheckTimes(params);
}

}  // namespace

std::vector<double> RequestedTimes(const ParsedArguments& args) {
  const bool grid = args.Has("--N") || args.Has("--T");
  // The two are equal when both kinds of option are given or when neither is; grid then tells
  // which message applies.
  if (args.Has("--at") == grid) {
    throw UsageError(grid ? "--at excludes --N and --T" : "give --at t1,t2,... or --N and --T");
  }
  return grid ? GridTimes(args) : ReadTimes(*args.Value("--at"));
}

double SigmaOption(const ParsedArguments& args) {
  // With --T 10 and the default γ0 of 5 this gives 0.5. The period is read even when --sigma is
  // given, so a bad --T is still refused.
  return args.DoubleValue("--sigma", TransformParams{}.Ganma / PeriodOption(args));
}

const char* const kTimeOptionsHelp =
    "  --at t1,t2,...     the times, each above 0\n"
    "  --N N, --T T       the times n*T/N, n = 1 ... N-1, of an inversion with N points\n"
    "                     (a power of two from 4 to 4096, default 256) and period T (default 5)\n"
    "  --sigma S          a real number right of every singularity of F: the contours lie\n"
    "                     right of it (default gamma0/T = 5/T, the gamma of invert)\n";

}  // namespace bromwich::cli
