#pragma once
// Fixed Talbot inversion: f(t) from M evaluations of F(p) on the deformed contour
// pₖ = r·θₖ(cot θₖ + j), θₖ = kπ/M, r = 2M/(5t), k = 0 … M−1:
//   f(t) ≈ (r/M)·[ ½·F(r)·e^{rt} + Σₖ₌₁ Re( e^{t·pₖ}·F(pₖ)·(1 + j·σₖ) ) ],
//   σₖ = θₖ + (θₖ·cot θₖ − 1)·cot θₖ.
// F is the user's program (the same SampleProgram as the generation), its p set for each node.
// The contour encloses every singularity of F for t small enough; its accuracy does not depend on
// a parameter such as γ0, which makes it an independent check of the FFT inversion.

#include <cstddef>
#include <span>
#include <vector>

#include "language/text/complex_value.h"
#include "transform/core/sample_generation.h"

namespace bromwich {

// The default node count, from the accuracy study of bench_talbot: with M = 32 the closed forms
// e^(−t), t·e^(−t), sin t, 1/√(πt), e^(−1/(4t))/(2√π·t^(3/2)) and −γ_E − log t come out within
// 1E-10 of their largest value at t = 0.1 … 10. Fewer nodes lose oscillating functions early
// (a pole at ±jω needs M above about 2.2·ω·t); more lose digits to cancellation, since the
// terms grow like e^(0.4·M) (M = 44: 2E-08, M = 64: 8E-05).
inline constexpr int kDefaultTalbotNodes = 32;
inline constexpr int kMinTalbotNodes = 4;
inline constexpr int kMaxTalbotNodes = 64;

struct TalbotNode {
  ComplexValue p;       // where F is evaluated
  ComplexValue weight;  // f(t) ≈ Re Σ weight·F(p)
};

// The M nodes for time t (t > 0, kMinTalbotNodes ≤ m ≤ kMaxTalbotNodes).
std::vector<TalbotNode> TalbotNodes(double t, int m);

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

enum class TalbotFailure {
  None,
  SetP,       // p could not be set to the node
  Run,        // the program failed
  NotFinite,  // its value, or the sum, left the doubles
};

struct TalbotResult {
  TalbotOutcome outcome = TalbotOutcome::Done;
  std::vector<double> values;  // f(tᵢ) for the times done
  // Failed: the time index, the node k and its p. BadRequest: the time index (or none for M).
  std::size_t failedTime = 0;
  int failedNode = 0;
  ComplexValue failedP;
  TalbotFailure failure = TalbotFailure::None;
};

// f at each of the times with m nodes each; stops at the first failure. observer may be null.
TalbotResult TalbotInvert(SampleProgram& program, std::span<const double> times, int m,
                          TalbotObserver* observer);

}  // namespace bromwich
