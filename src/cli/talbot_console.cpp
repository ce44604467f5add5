/*
 * Runs a Talbot inversion for a command and turns its outcome into an exit status and, unless it
 * succeeds, a line on standard error. The inversion reports to an observer that asks the session's
 * display about a stop and hands the progress to a terminal line. The caller's values are replaced
 * only when the outcome is Done; otherwise they stay as they were.
 */
#include "cli/talbot_console.h"

#include <ostream>

#include "cli/interrupt_stops.h"
#include "cli/progress_line.h"
#include "cli/transform_output.h"
#include "transform/core/sample_generation.h"

namespace bromwich::cli {

namespace {

class ConsoleTalbot : public TalbotObserver {
 public:
  // Keeps references only, so the display and the progress line must outlive the observer.
  ConsoleTalbot(const DisplayWindow& stop, ProgressLine& progress)
      : stop_(stop), progress_(progress) {}
  bool StopRequested() override { return stop_.StopRequested(); }
  void Progress(std::size_t done, std::size_t count) override { progress_.Update(done, count); }

 private:
  const DisplayWindow& stop_;
  ProgressLine& progress_;
};

const char* FailureText(TalbotFailure failure) {
  switch (failure) {
    case TalbotFailure::SetP:
      return "p could not be set";
    case TalbotFailure::NotFinite:
      return "F(p) or the sum left the doubles";
    // These three have no text of their own and leave the switch for the general one below.
    case TalbotFailure::Run:
    case TalbotFailure::Stopped:
    case TalbotFailure::None:
      break;
  }
  return "the program failed";
}

}  // namespace

std::string ComplexText17(ComplexValue z) {
  // The sign of a negative imaginary part serves as the joining sign, so "+" is added only for the
  // others: 1 and -2 give "1-2j", 1 and 2 give "1+2j". front() needs im to hold at least one
  // character.
  const std::string im = Digits17(z.im);
  return Digits17(z.re) + (im.front() == '-' ? "" : "+") + im + "j";
}

int TalbotNodeOption(const ParsedArguments& args) {
  const int m = args.IntValue("--M", kDefaultTalbotNodes);
  // Both ends of the range are accepted, and the default passes through the same test as a typed
  // value.
  if (m < kMinTalbotNodes || m > kMaxTalbotNodes) {
    throw UsageError("--M must be a whole number from " + std::to_string(kMinTalbotNodes) + " to " +
                     std::to_string(kMaxTalbotNodes) + ", not " + std::to_string(m));
  }
  return m;
}

int RunTalbot(SampleProgram& program, const DisplayWindow& stop, std::span<const double> times,
              int m, double sigma, Streams& io, const std::string& command,
              std::vector<double>& values) {
  TalbotResult result;
  {
    // The inner block ends before any message is written: leaving it destroys progress, which
    // erases its line, so the message does not land behind leftover progress text. observer is
    // declared last and so goes first, while the line it refers to still exists.
    InterruptStops interrupts;
    ProgressLine progress(io.err, IsTerminal(io.err), "Talbot");
    ConsoleTalbot observer(stop, progress);
    result = TalbotInvert(program, times, m, sigma, &observer);
    // A Ctrl+C that ended a program run in the middle is a stop, not a failure of the program.
    if (result.outcome == TalbotOutcome::Failed && stop.StopRequested()) {
      result.outcome = TalbotOutcome::Stopped;
    }
  }
  const std::string name = "bromwich-cli " + command + ": ";
  switch (result.outcome) {
    case TalbotOutcome::Done:
      values = std::move(result.values);
      return kExitOk;
    case TalbotOutcome::Stopped:
      io.err << ToUtf8(kStatusStopped) << "\n";
      return kExitFailed;
    case TalbotOutcome::Failed:
      // failedTime is an index into times, not a time, so the message looks the time up there.
      io.err << name << FailureText(result.failure)
             << " at t = " << Digits17(times[result.failedTime])
             << ", node k = " << result.failedNode << " of M = " << m
             << ", p = " << ComplexText17(result.failedP) << "\n";
      return kExitFailed;
    case TalbotOutcome::BadRequest:
      break;
  }
  io.err << name << "Talbot refused the times or M\n";  // the commands validate both first
  return kExitFailed;
}

}  // namespace bromwich::cli
