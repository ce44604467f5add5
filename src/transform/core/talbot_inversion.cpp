/*
 * Inverts a Laplace transform at single times by a weighted sum of program runs along a Talbot
 * contour. TalbotNodes gives the points and weights for one time, TalbotAt runs the program over
 * them and sums, and TalbotEstimated repeats the sum with fewer nodes to judge its error.
 * TalbotInvert takes a list of times through TalbotAt, so its results carry no error estimate.
 * Failures travel in the returned values together with the node and p at which they arose.
 */
#include "transform/core/talbot_inversion.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace bromwich {

namespace {

using Complex = std::complex<double>;

ComplexValue ToValue(Complex z) { return ComplexValue{z.real(), z.imag()}; }

// The contour radius is 2m/(5t), so t = 0 would divide by zero and an infinite t would shrink the
// contour to a point.
bool ValidTime(double t) { return std::isfinite(t) && t > 0; }

}  // namespace

// For m = 24, t = 1 gives r = 9.6 and t = 2 gives r = 4.8, while rt is 9.6 for both.
std::vector<TalbotNode> TalbotNodes(double t, int m, double sigma) {
  const double r = 2.0 * m / (5.0 * t);
  const double rt = 0.4 * m;  // r·t, exactly as the contour scales with t
  const double scale = r / m * std::exp(sigma * t);
  std::vector<TalbotNode> nodes;
  nodes.reserve(static_cast<std::size_t>(m));
  // The node k = 0 is written out because cot 0 is infinite; θ·cot θ tends to 1 there, which
  // leaves p = σ + r, at half weight.
  nodes.push_back({ComplexValue{sigma + r, 0}, ComplexValue{0.5 * scale * std::exp(rt), 0}});
  for (int k = 1; k < m; ++k) {
    const double theta = k * std::numbers::pi / m;
    // cot(π/2) is 0, not the rounding residue of cos(π/2) (a p of 1E-16 + jy).
    const double cot = 2 * k == m ? 0.0 : std::cos(theta) / std::sin(theta);
    const Complex p(sigma + r * theta * cot, r * theta);
    const double slope = theta + (theta * cot - 1.0) * cot;
    // e^{t·(p − σ)} with t·(p − σ) = rt·θ·(cot θ + j); e^{σt} is in scale.
    const Complex growth = std::exp(Complex(rt * theta * cot, rt * theta));
    nodes.push_back({ToValue(p), ToValue(scale * growth * Complex(1.0, slope))});
  }
  return nodes;
}

MethodValue TalbotAt(SampleProgram& program, double t, int m, double sigma,
                     const StopPredicate& stop) {
  MethodValue value;
  double size = 0;
  const std::vector<TalbotNode> nodes = TalbotNodes(t, m, sigma);
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const TalbotNode& node = nodes[k];
    Complex f;
    value.failure = EvaluateLaplace(program, {node.p.re, node.p.im}, stop, f);
    // Re(w·F) without forming the imaginary part.
    const double term = value.Valid() ? node.weight.re * f.real() - node.weight.im * f.imag() : 0;
    value.f += term;
    size += std::fabs(term);
    // Finite terms can still overflow in the sum; that counts as a failure at the node where it
    // happens.
    if (value.Valid() && !std::isfinite(value.f)) value.failure = EvaluationFailure::NotFinite;
    if (!value.Valid()) {
      value.failedP = node.p;
      value.failedNode = static_cast<int>(k);
      return value;
    }
    ++value.evaluations;
  }
  // Scaled by the sum of |term|, not by |f|, because large terms cancel: terms adding up to 1E4
  // give about 1.8E-11 however small f is.
  value.rounding = 8 * size * std::numeric_limits<double>::epsilon();
  value.error = value.rounding;
  return value;
}

// 24 nodes are compared with 16; from 12 nodes down the companion stays at 4.
int TalbotCompanionNodes(int m) { return std::max(kMinTalbotNodes, m - 8); }

MethodValue TalbotEstimated(SampleProgram& program, double t, int m, double sigma,
                            const StopPredicate& stop) {
  MethodValue value = TalbotAt(program, t, m, sigma, stop);
  if (!value.Valid()) return value;
  const MethodValue companion = TalbotAt(program, t, TalbotCompanionNodes(m), sigma, stop);
  value.evaluations += companion.evaluations;
  // The estimate needs both sums, so a failing companion makes the whole value invalid; failedNode
  // then counts along the companion's contour, not the one with m nodes.
  if (!companion.Valid()) {
    value.failure = companion.failure;
    value.failedP = companion.failedP;
    value.failedNode = companion.failedNode;
    return value;
  }
  value.error = std::fabs(value.f - companion.f) + value.rounding;
  return value;
}

TalbotResult TalbotInvert(SampleProgram& program, std::span<const double> times, int m,
                          double sigma, TalbotObserver* observer) {
  TalbotResult result;
  if (m < kMinTalbotNodes || m > kMaxTalbotNodes) {
    result.outcome = TalbotOutcome::BadRequest;
    // An index one past the last time says that no time is at fault, but m.
    result.failedTime = times.size();
    return result;
  }
  // All times are checked before the first run, so a bad one at the end costs no evaluations and
  // leaves values empty.
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (!ValidTime(times[i])) {
      result.outcome = TalbotOutcome::BadRequest;
      result.failedTime = i;
      return result;
    }
  }
  // Without an observer the predicate is false at each poll, and the run goes on to its end or its
  // first failure.
  const StopPredicate stop = [observer] { return observer && observer->StopRequested(); };
  result.values.reserve(times.size());
  for (std::size_t i = 0; i < times.size(); ++i) {
    const MethodValue value = TalbotAt(program, times[i], m, sigma, stop);
    if (!value.Valid()) {
      result.outcome = value.failure == EvaluationFailure::Stopped ? TalbotOutcome::Stopped
                                                                   : TalbotOutcome::Failed;
      result.failure = value.failure;
      result.failedTime = i;
      result.failedNode = value.failedNode;
      result.failedP = value.failedP;
      return result;
    }
    result.values.push_back(value.f);
    if (observer) observer->Progress(i + 1, times.size());
  }
  return result;
}

}  // namespace bromwich
