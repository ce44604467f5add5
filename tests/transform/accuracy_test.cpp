// Accuracy of the whole road (generation, window, inverse FFT) against closed forms.
//
// With N = 256, T = 5, γ0 = 5 (γ = 1, h = T/N) and the Hanning window on, the result at tₙ is
//   f(tₙ) + A + S + J,  and the test allows |error| ≤ Ā + |S| + 1.25·|J| + R:
// - A, aliasing of the periodised damped function: Σ_{m≥1} f(t + mT)·e^{−mγ0}, so
//   |A| ≤ Ā = M·e^{−γ0}/(1 − e^{−γ0}) = 0.00678·M with M = sup_{t≥T}|f(t)| (1 for sin and cos,
//   e^{−5} for e^{−t}, 5·e^{−5} for t·e^{−t}).
// - S, the window: weighting the samples by (1 + cos 2πk/N)/2 smooths the damped time samples
//   g = f·e^{−γt} with the stencil ¼, ½, ¼, which changes f by (h²/4)·(f'' − 2γf' + γ²f).
// - J, a jump f(0+) of the periodised function at t = 0 (and its image at t = T): the truncated
//   spectrum rings as (−1)ⁿ·f(0+)/(π²n); the window's stencil turns that into
//   f(0+)·e^{γt}/(2π²·m·(m² − 1)) at a distance of m samples, m = n and m = N − n. Samples n < 2
//   touch the jump itself (n = 0 is the mean of the two sides) and are not compared.
// - R = h²/8 (≈ 4.8e-5) covers the terms of the next order: the jump of f' at t = 0 for the
//   functions that start at 0, and the fourth-order term of the stencil.
// Compared over the first 80 % of the period (n = 2 … 204), as the plot scale is.

#include <gtest/gtest.h>

#include <cmath>

#include "transform/generation_fakes.h"

namespace bromwich {
namespace {

using test::Complex;

struct ClosedForm {
  const char* name;
  std::function<Complex(Complex)> transform;
  std::function<double(double)> f, d1, d2;
};

TEST(Accuracy, ClosedFormsWithinThePredictedBound) {
  const ClosedForm forms[] = {
      {"1/(p+1)", [](Complex p) { return 1.0 / (p + 1.0); }, [](double t) { return std::exp(-t); },
       [](double t) { return -std::exp(-t); }, [](double t) { return std::exp(-t); }},
      {"1/(p^2+1)", [](Complex p) { return 1.0 / (p * p + 1.0); },
       [](double t) { return std::sin(t); }, [](double t) { return std::cos(t); },
       [](double t) { return -std::sin(t); }},
      {"p/(p^2+4)", [](Complex p) { return p / (p * p + 4.0); },
       [](double t) { return std::cos(2 * t); }, [](double t) { return -2 * std::sin(2 * t); },
       [](double t) { return -4 * std::cos(2 * t); }},
      {"1/(p+1)^2", [](Complex p) { return 1.0 / ((p + 1.0) * (p + 1.0)); },
       [](double t) { return t * std::exp(-t); }, [](double t) { return (1 - t) * std::exp(-t); },
       [](double t) { return (t - 2) * std::exp(-t); }},
  };
  const int n = 256;
  const double tend = 5, gamma0 = 5, gamma = gamma0 / tend, h = tend / n;
  const double pi2 = std::pow(4 * std::atan(1.0), 2);
  const double residual = h * h / 8;
  for (const auto& form : forms) {
    test::TransformRun run;
    test::FakeProgram program(form.transform);
    ASSERT_EQ(test::GenerateAndInvert(run, program), GenerationOutcome::Succeeded);
    const double jump = std::fabs(form.f(0));
    double tailMax = 0;  // sup of |f| from T on, sampled over [T, 20T]
    for (double t = tend; t <= 20 * tend; t += h / 4)
      tailMax = std::max(tailMax, std::fabs(form.f(t)));
    const double aliasBound = tailMax * std::exp(-gamma0) / (1 - std::exp(-gamma0));
    double worst = 0;
    for (int i = 2; i <= 204; ++i) {
      const double t = i * h;
      const double smooth =
          h * h / 4 * std::fabs(form.d2(t) - 2 * gamma * form.d1(t) + gamma * gamma * form.f(t));
      auto ring = [&](double m) { return 1 / (2 * pi2 * m * (m * m - 1)); };
      const double ringing = jump * std::exp(gamma * t) * (ring(i) + ring(n - i));
      const double tolerance = aliasBound + smooth + 1.25 * ringing + residual;
      const double error =
          std::fabs(run.channels[2].Values[static_cast<std::size_t>(i)] - form.f(t));
      EXPECT_LE(error, tolerance) << form.name << " n=" << i;
      worst = std::max(worst, error / tolerance);
    }
    EXPECT_GT(worst, 0.3) << form.name << ": the bound should not be loose";
  }
}

}  // namespace
}  // namespace bromwich
