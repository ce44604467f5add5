#include "cli/automatic_console.h"

#include <charconv>
#include <ostream>
#include <string_view>

#include "cli/interrupt_stops.h"
#include "cli/progress_line.h"
#include "cli/talbot_console.h"
#include "cli/time_options.h"
#include "cli/transform_output.h"
#include "transform/core/sample_generation.h"

namespace bromwich::cli {

int RunAutomatic(SampleProgram& program, const DisplayWindow& stop, std::span<const double> times,
                 AutomaticOptions options, Streams& io, AutomaticResult& result) {
  {
    InterruptStops interrupts;
    ProgressLine progress(io.err, IsTerminal(io.err), "at: time");
    options.stop = [&stop] { return stop.StopRequested(); };
    // Both passes over the times count as one: the second is mostly already agreed.
    options.progress = [&progress](std::size_t done, std::size_t count) {
      progress.Update(done, count);
    };
    result = InvertAutomatically(program, times, options);
    // A Ctrl+C that ended a program run in the middle is a stop, not a failure of the program.
    result.stopped = result.stopped || stop.StopRequested();
  }
  if (!result.stopped) return kExitOk;
  io.err << ToUtf8(kStatusStopped) << "\n";
  return kExitFailed;
}

void ReportDoubt(std::ostream& err, const std::string& command, const std::string& what,
                 const CheckedValue& value) {
  char t[32];
  const auto end = std::to_chars(t, t + sizeof t, value.t);  // the shortest text that reads back
  err << "bromwich-cli " << command << ": t = " << std::string_view(t, end.ptr) << ": uncertain"
      << what << ": " << value.causeText << "; suggestion: " << value.suggestion << "\n";
}

AutomaticOptions AtOptions(const ParsedArguments& args) {
  AutomaticOptions options;
  options.talbotNodes = TalbotNodeOption(args);
  options.tolerance = ToleranceOption(args, options.tolerance);
  options.sigma = SigmaOption(args);
  return options;
}

double ToleranceOption(const ParsedArguments& args, double fallback) {
  const double tol = args.DoubleValue("--tol", fallback);
  if (!(tol > 0 && tol < 1)) throw UsageError("--tol must be above 0 and below 1");
  return tol;
}

}  // namespace bromwich::cli
