#pragma once
// Fixed Talbot inversion (Talbot 1979; the fixed form of Abate & Valkó 2004): f(t) from M
// evaluations of F(p) on the contour pₖ = σ + r·θₖ(cot θₖ + j), θₖ = kπ/M, r = 2M/(5t),
// k = 0 … M−1:
//   f(t) ≈ (r/M)·[ ½·F(σ + r)·e^{(σ+r)t} + Σₖ₌₁ Re( e^{t·pₖ}·F(pₖ)·(1 + j·sₖ) ) ],
//   sₖ = θₖ + (θₖ·cot θₖ − 1)·cot θₖ.
// F is the user's program (the same SampleProgram as the generation), its p set for each node.
// The shift σ lies right of every singularity of F, so the contour crosses the real axis right
// of them all; poles off the axis (oscillation) stay inside only while M is above about
// 2.2·ω·t. Its accuracy does not hang on γ0, which makes it an independent check of the FFT.

#include <cstddef>
#include <span>
#include <vector>

#include "language/text/complex_value.h"
#include "transform/core/laplace_evaluation.h"

namespace bromwich {

// The default node count: in double precision the error falls like 10^(−0.6·M) until the
// terms, which grow like e^(0.4·M), cancel away the digits; M = 24 gives 12 to 13 digits for
// smooth F, M = 32 one less, M = 64 about five. More nodes still reach further oscillations.
inline constexpr int kDefaultTalbotNodes = 24;
inline constexpr int kMinTalbotNodes = 4;
inline constexpr int kMaxTalbotNodes = 64;

struct TalbotNode {
  ComplexValue p;       // where F is evaluated
  ComplexValue weight;  // f(t) ≈ Re Σ weight·F(p)
};

// The M nodes for time t (t > 0, kMinTalbotNodes ≤ m ≤ kMaxTalbotNodes) on the contour shifted
// by σ.
std::vector<TalbotNode> TalbotNodes(double t, int m, double sigma);

// f(t) with m nodes; its error is only the rounding of the terms (TalbotEstimated compares).
MethodValue TalbotAt(SampleProgram& program, double t, int m, double sigma,
                     const StopPredicate& stop);

// f(t) with m nodes, its error estimated by the change from TalbotCompanionNodes(m) nodes.
MethodValue TalbotEstimated(SampleProgram& program, double t, int m, double sigma,
                            const StopPredicate& stop);
int TalbotCompanionNodes(int m);

// The caller's side of a run over many times: stop request and progress.
class TalbotObserver {
 public:
  virtual ~TalbotObserver() = default;
  // Polled before every node; a running program is not interrupted here.
  virtual bool StopRequested() = 0;
  // After each time: how many of the count are done.
  virtual void Progress(std::size_t done, std::size_t count) = 0;
};

enum class TalbotOutcome {
  Done,        // values holds f at every time
  Stopped,     // a stop was requested; values holds the times done before it
  Failed,      // the program failed (or gave a value beyond the doubles) at a node
  BadRequest,  // a time not above 0 or not finite, or M out of range: nothing run
};

using TalbotFailure = EvaluationFailure;

struct TalbotResult {
  TalbotOutcome outcome = TalbotOutcome::Done;
  std::vector<double> values;  // f(tᵢ) for the times done
  // Failed: the time index, the node k and its p. BadRequest: the time index (or none for M).
  std::size_t failedTime = 0;
  int failedNode = 0;
  ComplexValue failedP;
  TalbotFailure failure = TalbotFailure::None;
};

// f at each of the times with m nodes each on the contour shifted by σ; stops at the first
// failure. observer may be null.
TalbotResult TalbotInvert(SampleProgram& program, std::span<const double> times, int m,
                          double sigma, TalbotObserver* observer);
// The unshifted contour (σ = 0).
inline TalbotResult TalbotInvert(SampleProgram& program, std::span<const double> times, int m,
                                 TalbotObserver* observer) {
  return TalbotInvert(program, times, m, 0.0, observer);
}

}  // namespace bromwich
