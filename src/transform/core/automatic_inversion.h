#pragma once
// The automatic inversion at chosen times: two independent methods per time (de Hoog's
// accelerated Fourier series and the Talbot contour, both right of σ), refined with more terms
// and nodes until they agree within the tolerance; where they never do, the value is
// "uncertain" with the likely cause. What `at`, `invert --check` and the window's check use.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "transform/core/laplace_evaluation.h"
#include "transform/core/talbot_inversion.h"

namespace bromwich {

struct AutomaticOptions {
  double tolerance = 1e-8;                // relative, see AgreementBand
  double sigma = 1;                       // right of every singularity of F (γ0/T of the defaults)
  int talbotNodes = kDefaultTalbotNodes;  // the first Talbot rung
  StopPredicate stop;                     // polled before every evaluation
  std::function<void(std::size_t done, std::size_t count)> progress;  // after each time
};

// Values near zero are judged against this share of the largest |f| over the times.
inline constexpr double kAgreementFloor = 1e-3;

enum class AutomaticStatus {
  Ok,         // the methods agree within the tolerance
  Uncertain,  // they do not; f is the best value found and cause says why
  NoValue,    // the program failed on every method (or a stop came): f and error are NaN
};

enum class DoubtCause {
  None,
  ProgramFailed,    // the program failed or left the doubles at a point
  Singularity,      // a singularity right of σ
  NotAnalytic,      // F(p̄) ≠ conj F(p): a branch cut crossing the contours, or f not real
  GrowsLeft,        // F grows left of σ, as a delay e^(−a·p) does: no Talbot contour
  JumpNear,         // de Hoog does not converge: f jumps (or has a delay) near t
  Oscillation,      // Talbot does not converge: f oscillates beyond its nodes
  Rounding,         // they agree only to the rounding that e^(σt) magnifies
  MethodsDisagree,  // each converges, to different values
};

struct CheckedValue {
  double t = 0;
  double f = 0;
  double error = 0;         // estimated |f − exact|
  const char* method = "";  // "de Hoog" or "Talbot"
  AutomaticStatus status = AutomaticStatus::Ok;
  DoubtCause cause = DoubtCause::None;
  std::string causeText;   // the cause in words, with the numbers that show it
  std::string suggestion;  // what to try instead
};

struct AutomaticResult {
  bool stopped = false;              // values holds the times done before the stop
  std::vector<CheckedValue> values;  // one per time, in order
};

// Agreement within tolerance·max(|f|, kAgreementFloor·scale), scale the largest |f| over the
// times.
double AgreementBand(double tolerance, double f, double scale);

// f at every time (each above 0 and finite) from the program.
AutomaticResult InvertAutomatically(SampleProgram& program, std::span<const double> times,
                                    const AutomaticOptions& options);

}  // namespace bromwich
