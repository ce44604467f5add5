#include "transform/core/dehoog_inversion.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace bromwich {

namespace {

using Complex = std::complex<double>;

// d₀ … d_{2M} of the continued fraction d₀/(1 + d₁z/(1 + d₂z/(1 + …))) equal to the power
// series Σ aₖzᵏ, by the quotient-difference algorithm (rows e_r, q_r kept in place).
std::vector<Complex> QuotientDifference(const std::vector<Complex>& a) {
  const std::size_t n = a.size() - 1;  // 2M
  std::vector<Complex> q(n), e(n + 1, Complex{}), d(n + 1);
  for (std::size_t i = 0; i < n; ++i) q[i] = a[i + 1] / a[i];
  d[0] = a[0];
  d[1] = -q[0];
  for (std::size_t r = 1; 2 * r <= n; ++r) {
    for (std::size_t i = 0; i + 2 * r <= n; ++i) e[i] = q[i + 1] - q[i] + e[i + 1];
    d[2 * r] = -e[0];
    if (2 * r == n) break;
    for (std::size_t i = 0; i + 2 * r < n; ++i) q[i] = q[i + 1] * e[i + 1] / e[i];
    d[2 * r + 1] = -q[0];
  }
  return d;
}

struct Approximants {
  Complex last;      // with the improved remainder of the tail
  Complex previous;  // the plain approximant of order 2M − 1
};

// The approximants Aₙ/Bₙ by the three-term recurrence; the last step replaces d_{2M}·z by the
// remainder R = −h·(1 − √(1 + d_{2M}·z/h²)), h = ½·(1 + (d_{2M−1} − d_{2M})·z).
Approximants ContinuedFraction(const std::vector<Complex>& d, Complex z) {
  const std::size_t n = d.size() - 1;
  Complex a0 = 0, b0 = 1, a1 = d[0], b1 = 1;  // A₋₁, B₋₁, A₀, B₀
  for (std::size_t k = 1; k < n; ++k) {
    const Complex a2 = a1 + d[k] * z * a0, b2 = b1 + d[k] * z * b0;
    a0 = a1, b0 = b1, a1 = a2, b1 = b2;
  }
  const Complex h = 0.5 * (1.0 + (d[n - 1] - d[n]) * z);
  const Complex remainder = -h * (1.0 - std::sqrt(1.0 + d[n] * z / (h * h)));
  return {(a1 + remainder * a0) / (b1 + remainder * b0), a1 / b1};
}

}  // namespace

MethodValue DeHoogAt(SampleProgram& program, double t, int terms, double sigma,
                     const StopPredicate& stop) {
  MethodValue value;
  const double period = 2 * t;  // T: the series covers 0 < t < 2T
  const double gamma = sigma - std::log(kDeHoogDiscretisation) / (2 * period);
  std::vector<Complex> a(static_cast<std::size_t>(2 * terms + 1));
  double size = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const Complex p(gamma, static_cast<double>(k) * std::numbers::pi / period);
    value.failure = EvaluateLaplace(program, p, stop, a[k]);
    if (!value.Valid()) {
      value.failedP = {p.real(), p.imag()};
      value.failedNode = static_cast<int>(k);
      return value;
    }
    ++value.evaluations;
    size += std::abs(a[k]);
  }
  a[0] *= 0.5;
  const Approximants approximants = ContinuedFraction(QuotientDifference(a), Complex(0, 1));
  const double scale = std::exp(gamma * t) / period;
  value.f = scale * approximants.last.real();
  value.rounding = scale * size * std::numeric_limits<double>::epsilon();
  value.error = std::fabs(value.f - scale * approximants.previous.real()) + value.rounding;
  if (!std::isfinite(value.f) || !std::isfinite(value.error)) {
    value.failure = EvaluationFailure::NotFinite;
  }
  return value;
}

}  // namespace bromwich
