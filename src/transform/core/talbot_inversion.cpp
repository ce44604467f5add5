#include "transform/core/talbot_inversion.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace bromwich {

namespace {

using Complex = std::complex<double>;

ComplexValue ToValue(Complex z) { return ComplexValue{z.real(), z.imag()}; }

bool ValidTime(double t) { return std::isfinite(t) && t > 0; }

// f(t) from the nodes, or nothing when the program failed or a term left the doubles; the
// failing node is left in failedNode.
bool SumAtTime(SampleProgram& program, const std::vector<TalbotNode>& nodes,
               TalbotObserver* observer, TalbotResult& result, double& f) {
  double sum = 0;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    if (observer && observer->StopRequested()) {
      result.outcome = TalbotOutcome::Stopped;
      return false;
    }
    const TalbotNode& node = nodes[k];
    result.failedNode = static_cast<int>(k);
    result.failedP = node.p;
    ComplexValue value;
    result.failure = !program.SetP(node.p.re, node.p.im) ? TalbotFailure::SetP
                     : !program.Run(value)               ? TalbotFailure::Run
                                                         : TalbotFailure::None;
    // Re(w·F) without forming the imaginary part.
    sum += node.weight.re * value.re - node.weight.im * value.im;
    if (result.failure == TalbotFailure::None && !std::isfinite(sum)) {
      result.failure = TalbotFailure::NotFinite;
    }
    if (result.failure != TalbotFailure::None) {
      result.outcome = TalbotOutcome::Failed;
      return false;
    }
  }
  f = sum;
  return true;
}

}  // namespace

std::vector<TalbotNode> TalbotNodes(double t, int m) {
  const double r = 2.0 * m / (5.0 * t);
  const double rt = 0.4 * m;  // r·t, exactly as the contour scales with t
  const double scale = r / m;
  std::vector<TalbotNode> nodes;
  nodes.reserve(static_cast<std::size_t>(m));
  nodes.push_back({ComplexValue{r, 0}, ComplexValue{0.5 * scale * std::exp(rt), 0}});
  for (int k = 1; k < m; ++k) {
    const double theta = k * std::numbers::pi / m;
    // cot(π/2) is 0, not the rounding residue of cos(π/2) (a p of 1E-16 + jy).
    const double cot = 2 * k == m ? 0.0 : std::cos(theta) / std::sin(theta);
    const Complex p(r * theta * cot, r * theta);
    const double sigma = theta + (theta * cot - 1.0) * cot;
    // e^{t·p} with t·p = rt·θ·(cot θ + j).
    const Complex growth = std::exp(Complex(rt * theta * cot, rt * theta));
    nodes.push_back({ToValue(p), ToValue(scale * growth * Complex(1.0, sigma))});
  }
  return nodes;
}

TalbotResult TalbotInvert(SampleProgram& program, std::span<const double> times, int m,
                          TalbotObserver* observer) {
  TalbotResult result;
  if (m < kMinTalbotNodes || m > kMaxTalbotNodes) {
    result.outcome = TalbotOutcome::BadRequest;
    result.failedTime = times.size();
    return result;
  }
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (!ValidTime(times[i])) {
      result.outcome = TalbotOutcome::BadRequest;
      result.failedTime = i;
      return result;
    }
  }
  result.values.reserve(times.size());
  for (std::size_t i = 0; i < times.size(); ++i) {
    double f = 0;
    if (!SumAtTime(program, TalbotNodes(times[i], m), observer, result, f)) {
      result.failedTime = i;
      return result;
    }
    result.values.push_back(f);
    if (observer) observer->Progress(i + 1, times.size());
  }
  return result;
}

}  // namespace bromwich
