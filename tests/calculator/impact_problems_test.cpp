// The six impact problems of the sample "Impact_Problems", generated and inverted through the
// transform core exactly as the transform window does it, against their closed-form time
// responses.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "calculator/core/calculator_session.h"
#include "calculator/core/sample_programs.h"
#include "transform/core/inverse_transform.h"
#include "transform/core/sample_generation.h"
#include "transform/generation_fakes.h"

namespace bromwich {
namespace {

using TimeFunction = std::function<double(double)>;

// The sample with the main program's settings replaced: Expl, ξ and β.
Text ImpactProgram(int expl, double xi, double beta = 1.0) {
  Text text = SampleInvText(3);
  auto replaceLine = [&text](std::u32string_view start, const std::string& line) {
    const auto at = text.find(Text(U"\r\n") + Text(start));
    EXPECT_NE(at, Text::npos) << ToUtf8(Text(start));
    const auto end = text.find(U"\r\n", at + 2);
    text.replace(at + 2, end - at - 2, FromUtf8(line));
  };
  replaceLine(U"Expl=", "Expl=" + std::to_string(expl));
  replaceLine(U"ξ=", "ξ=" + std::to_string(xi));
  replaceLine(U"β=", "β=" + std::to_string(beta));
  return text;
}

struct Inversion {
  int n = 512;
  double period = 8;
  double gamma0 = 5;
  std::vector<double> y;

  double Time(int k) const { return k * period / n; }
  double Step() const { return period / n; }
  // The result at the sample nearest to t.
  double At(double t) const { return y[static_cast<std::size_t>(std::lround(t / Step()))]; }
};

// Generates the samples of the program with the Hanning window on and inverts them.
Inversion Invert(const Text& program, double period, int n = 512, double gamma0 = 5) {
  CalculatorSession session;
  session.SetProgramText(program);
  TransformParams params;
  params.WordNumber = static_cast<std::int16_t>(n);
  params.Tend = period;
  params.Ganma = gamma0;
  auto channels = std::make_unique<Channels>();
  test::RecordingObserver observer;
  EXPECT_EQ(GenerateSampleData(params, *channels, session.GenerationProgram(), observer),
            GenerationOutcome::Succeeded);
  FftPlan plan;
  EXPECT_EQ(InvertSampleData(plan, params, *channels, observer), InverseOutcome::Done);
  Inversion result{n, period, gamma0, {}};
  result.y.assign((*channels)[2].Values.begin(), (*channels)[2].Values.begin() + n);
  return result;
}

// What the FFT inversion converges to: f(t) plus its aliases e^(−mγ0)·f(t + mT).
double Aliased(const TimeFunction& f, double t, const Inversion& r) {
  double sum = 0;
  for (int m = 0; m < 12; ++m) sum += std::exp(-m * r.gamma0) * f(t + m * r.period);
  return sum;
}

double Step(double t) { return t > 0 ? 1.0 : 0.0; }

// Arrival times of the waves at ξ in a bar of unit transit time whose loaded end is ξ = 0:
// direct waves at ξ + 2k, waves reflected at ξ = 1 at 2 − ξ + 2k.
std::vector<double> ArrivalTimes(double xi, double until) {
  std::vector<double> times;
  for (double t0 = 0; t0 < until; t0 += 2) {
    times.push_back(t0 + xi);
    times.push_back(t0 + 2 - xi);
  }
  return times;
}

// Compares the result with the closed form over the first 3/4 of the period, leaving out the
// samples within `gap` of a jump, where the Hanning window smooths the step.
void ExpectFollows(const Inversion& r, const TimeFunction& f, const std::vector<double>& jumps,
                   double tolerance, const std::string& what) {
  const double gap = 8 * r.Step();
  double worst = 0, worstAt = 0;
  int compared = 0;
  for (int k = 0; r.Time(k) < 0.75 * r.period; ++k) {
    const double t = r.Time(k);
    bool nearJump = t < gap;
    for (double tj : jumps) nearJump = nearJump || std::abs(t - tj) < gap;
    if (nearJump) continue;
    const double error = std::abs(r.y[static_cast<std::size_t>(k)] - Aliased(f, t, r));
    ++compared;
    if (error > worst) worst = error, worstAt = t;
  }
  EXPECT_GT(compared, r.n / 3) << what;
  EXPECT_LT(worst, tolerance) << what << ": worst at t = " << worstAt;
}

// Compressive stress σ/σ0 of BarImpact0: pressure step at ξ = 0, ξ = 1 fixed.
double PressureStepStress(double xi, double t) {
  double s = 0;
  for (int k = 0; 2 * k < t + 2; ++k) {
    const double sign = k % 2 == 0 ? 1 : -1;
    s += sign * (Step(t - xi - 2 * k) + Step(t - 2 + xi - 2 * k));
  }
  return s;
}

TEST(ImpactProblems, PressureStepOnABarWithAFixedEnd) {
  for (double xi : {0.25, 0.5, 1.0}) {
    const Inversion r = Invert(ImpactProgram(0, xi), 8);
    const std::string what = "ξ=" + std::to_string(xi);
    ExpectFollows(
        r, [xi](double t) { return PressureStepStress(xi, t); }, ArrivalTimes(xi, 8), 0.002, what);
    // Nothing before the front, which arrives at ξ.
    EXPECT_NEAR(r.At(0.8 * xi), 0, 0.01) << what;
    if (xi < 1) {
      EXPECT_NEAR(r.At(xi + 0.1), 1, 0.02) << what;
      EXPECT_NEAR(r.At(2 - xi + 0.1), 2, 0.03) << what;  // the wave reflected at the fixed end
      EXPECT_NEAR(r.At(2 + xi + 0.1), 1, 0.02) << what;  // and again at the loaded end
    } else {
      EXPECT_NEAR(r.At(2), 2, 0.03) << what;  // the stress doubles at the fixed end
      EXPECT_NEAR(r.At(4), 0, 0.01) << what;
    }
  }
}

TEST(ImpactProblems, StepLoadAtTheMiddleOfABarFixedAtBothEnds) {
  // Waves of ±1/2 run from the middle; each doubles at its fixed end. ξ > 1/2 is compressed.
  for (double xi : {0.0, 0.25, 0.75}) {
    const double sign = xi < 0.5 ? 1 : -1;
    const double a = std::abs(xi - 0.5);  // distance from the load
    auto stress = [sign, a](double t) {
      double s = 0;
      for (int k = 0; k < t + 1; ++k) {
        const double alternate = k % 2 == 0 ? 1 : -1;
        s += alternate * (Step(t - a - k) + Step(t - (1 - a) - k));
      }
      return sign * s / 2;
    };
    std::vector<double> jumps;
    for (int k = 0; k < 8; ++k) jumps.insert(jumps.end(), {a + k, 1 - a + k});
    const Inversion r = Invert(ImpactProgram(1, xi), 8);
    const std::string what = "ξ=" + std::to_string(xi);
    ExpectFollows(r, stress, jumps, 0.002, what);
    EXPECT_NEAR(r.At(a + 0.1), sign * (xi == 0 ? 1.0 : 0.5), 0.02) << what;
  }
}

// L_n(x), the Laguerre polynomials.
double Laguerre(int n, double x) {
  double previous = 1, current = 1 - x;
  if (n == 0) return previous;
  for (int k = 1; k < n; ++k) {
    const double next = ((2 * k + 1 - x) * current - k * previous) / (k + 1);
    previous = current;
    current = next;
  }
  return current;
}

// The response of a rigid body of mass ratio β that stays on the end ξ = 0 of a bar fixed at
// ξ = 1, at the point ξ, in units of the first contact stress:
// Σ h_k(t − ξ − 2k) + h_k(t − 2 + ξ − 2k) with h_k(τ) = e^(−τ/β)·L_k(2τ/β).
double RigidBodyResponse(double xi, double beta, double t) {
  auto h = [beta](int k, double tau) {
    return tau > 0 ? std::exp(-tau / beta) * Laguerre(k, 2 * tau / beta) : 0.0;
  };
  double s = 0;
  for (int k = 0; 2 * k < t + 2; ++k) s += h(k, t - xi - 2 * k) + h(k, t - 2 + xi - 2 * k);
  return s;
}

TEST(ImpactProblems, RigidBodyHittingABarWithAFixedEnd) {
  for (double beta : {0.5, 2.0}) {
    for (double xi : {0.0, 0.5}) {
      const Inversion r = Invert(ImpactProgram(2, xi, beta), 8);
      const std::string what = "β=" + std::to_string(beta) + " ξ=" + std::to_string(xi);
      ExpectFollows(
          r, [xi, beta](double t) { return RigidBodyResponse(xi, beta, t); }, ArrivalTimes(xi, 8),
          0.01, what);
      // The front decays as e^(−(t − ξ)/β) until the wave reflected at the fixed end comes.
      EXPECT_NEAR(r.At(1), std::exp(-(1 - xi) / beta), 0.02) << what;
    }
  }
}

TEST(ImpactProblems, FlangeHitByAHeavyWeight) {
  // The tensile stress steps up by 1 at every arrival; at the fixed end by 2.
  for (double xi : {0.25, 1.0}) {
    auto stress = [xi](double t) {
      double s = 0;
      for (int k = 0; 2 * k < t + 2; ++k) s += Step(t - xi - 2 * k) + Step(t - 2 + xi - 2 * k);
      return s;
    };
    const Inversion r = Invert(ImpactProgram(3, xi), 8);
    const std::string what = "ξ=" + std::to_string(xi);
    ExpectFollows(r, stress, ArrivalTimes(xi, 8), 0.002, what);
    if (xi < 1) {
      EXPECT_NEAR(r.At(1), 1 + std::exp(-5) * 9, 0.02) << what;
      EXPECT_NEAR(r.At(2), 2 + std::exp(-5) * 10, 0.02) << what;
      EXPECT_NEAR(r.At(3), 3 + std::exp(-5) * 11, 0.03) << what;
    } else {
      EXPECT_NEAR(r.At(2), 2 + std::exp(-5) * 10, 0.03) << what;
      EXPECT_NEAR(r.At(4), 4 + std::exp(-5) * 12, 0.03) << what;
    }
  }
}

TEST(ImpactProblems, TorqueAtTheFixedEndOfAShaftStruckByAPin) {
  // The constants of the function Torque: steel shaft d = 30 mm, L = 1 m; pin 50 g at 10 m/s on
  // a lever of 0.1 m.
  const double g = 80e9, rho = 7850, d = 0.03, length = 1, arm = 0.1, mass = 0.05, v0 = 10;
  const double polar = std::numbers::pi * std::pow(d, 4) / 32;
  const double impedance = rho * std::sqrt(g / rho) * polar;
  const double omega0 = v0 / arm;
  const double beta = mass * arm * arm / (rho * polar * length);
  const double scale = impedance * omega0;  // about 199 N·m
  const Inversion r = Invert(ImpactProgram(4, 0.5), 8);
  ExpectFollows(
      r, [&](double t) { return scale * RigidBodyResponse(1, beta, t); }, ArrivalTimes(1, 8),
      0.01 * scale, "Torque");
  EXPECT_NEAR(r.At(0.9), 0, 0.01 * scale);
  // At t = 1 the wave reaches the fixed end and the torque doubles to 2·Z·Ω0, then decays.
  EXPECT_NEAR(r.At(1 + 8 * r.Step()), 2 * scale * std::exp(-8 * r.Step() / beta), 0.02 * scale);
  EXPECT_NEAR(r.At(1.5), 2 * scale * std::exp(-0.5 / beta), 0.02 * scale);
}

// The cantilever's modes: βₙ with 1 + cos β·cosh β = 0, φₙ = cosh βξ − cos βξ − σₙ(sinh βξ −
// sin βξ), σₙ = (cosh β + cos β)/(sinh β + sin β), ∫φₙ² = 1, ωₙ = βₙ².
double CantileverRoot(int n) {
  double lo = (n - 0.5) * std::numbers::pi - 1.2, hi = (n - 0.5) * std::numbers::pi + 0.6;
  if (n == 1) lo = 1.0, hi = 2.5;
  auto f = [](double b) { return 1 + std::cos(b) * std::cosh(b); };
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (f(lo) * f(mid) <= 0 ? hi : lo) = mid;
  }
  return (lo + hi) / 2;
}

// Bending moment M/(P0·L) of the cantilever at ξ under a step load at its tip:
// (1 − ξ) − Σ aₙ cos ωₙt with aₙ = φₙ''(ξ)·φₙ(1)/ωₙ², the oscillating part only of the modes below
// omegaLimit (the higher ones are cut off by the sampling and keep their static part).
class CantileverMoment {
 public:
  CantileverMoment(double xi, double omegaLimit) : xi_(xi) {
    for (int n = 1;; ++n) {
      const double b = CantileverRoot(n), omega = b * b;
      if (omega >= omegaLimit) break;
      const double sigma = (std::cosh(b) + std::cos(b)) / (std::sinh(b) + std::sin(b));
      const double tip = std::cosh(b) - std::cos(b) - sigma * (std::sinh(b) - std::sin(b));
      const double curvature =
          b * b *
          (std::cosh(b * xi) + std::cos(b * xi) - sigma * (std::sinh(b * xi) + std::sin(b * xi)));
      modes_.push_back({omega, curvature * tip / (omega * omega)});
    }
  }
  // Its Laplace transform (1 − ξ)/p − Σ aₙ·p/(p² + ωₙ²).
  std::complex<double> Laplace(std::complex<double> p) const {
    std::complex<double> m = (1 - xi_) / p;
    for (const Mode& mode : modes_) m -= mode.amplitude * p / (p * p + mode.omega * mode.omega);
    return m;
  }
  double operator()(double t) const {
    if (t <= 0) return 0;
    double m = 1 - xi_;
    for (const Mode& mode : modes_) m -= mode.amplitude * std::cos(mode.omega * t);
    return m;
  }

 private:
  struct Mode {
    double omega, amplitude;
  };
  double xi_;
  std::vector<Mode> modes_;
};

TEST(ImpactProblems, CantileverUnderAStepLoadAtItsTip) {
  const double period = 10;
  for (double xi : {0.0, 0.5}) {
    const Inversion r = Invert(ImpactProgram(5, xi), period);
    const double nyquist = std::numbers::pi * r.n / period;
    const double shift = std::exp(r.gamma0 / r.n);
    // The Hanning weight (1 + cos 2πk/N)/2 is the smoothing ¼·e^(γΔt), ½, ¼·e^(−γΔt) in time.
    const CantileverMoment moment(xi, nyquist);
    const TimeFunction f = [&moment](double s) { return moment(s); };
    auto expected = [&](double t) {
      return 0.5 * Aliased(f, t, r) + 0.25 * shift * Aliased(f, t - r.Step(), r) +
             0.25 / shift * Aliased(f, t + r.Step(), r);
    };
    double worst = 0;
    for (int k = 16; r.Time(k) < 0.75 * period; ++k) {
      worst = std::max(worst, std::abs(r.y[static_cast<std::size_t>(k)] - expected(r.Time(k))));
    }
    EXPECT_LT(worst, 1e-4) << "ξ=" << xi;
    // The moment swings about its static value 1 − ξ with the first period 2π/3.516.
    double mean = 0;
    int count = 0;
    for (int k = 0; r.Time(k) < 0.75 * period; ++k, ++count)
      mean += r.y[static_cast<std::size_t>(k)];
    EXPECT_NEAR(mean / count, 1 - xi, 0.08) << "ξ=" << xi;
  }
}

}  // namespace
}  // namespace bromwich

namespace bromwich {
namespace {

TEST(ImpactProblems, ResponsesAtTheTestPoint) {
  using C = std::complex<double>;
  const C p(1, 1);
  const double xi = 0.3, beta = 1.5;
  const double polar = std::numbers::pi * std::pow(0.03, 4) / 32;
  const double torqueScale = 7850 * std::sqrt(80e9 / 7850) * polar * 100;
  const double torqueBeta = 0.05 * 0.01 / (7850 * polar);
  const C expected[] = {
      std::cosh(p * (1 - xi)) / (p * std::cosh(p)),
      std::cosh(p * xi) / (2.0 * p * std::cosh(p / 2.0)),
      beta * std::cosh(p * (1 - xi)) / (beta * p * std::sinh(p) + std::cosh(p)),
      std::cosh(p * (1 - xi)) / (p * std::sinh(p)),
      torqueScale * torqueBeta / (torqueBeta * p * std::sinh(p) + std::cosh(p)),
      // The modes above ω = 1000 would add about 1E-9.
      CantileverMoment(xi, 1000).Laplace(p),
  };
  for (int expl = 0; expl <= 5; ++expl) {
    CalculatorSession session;
    session.SetProgramText(ImpactProgram(expl, xi, beta));
    const RunOutcome outcome = session.TestRun({1, 1});
    ASSERT_TRUE(outcome.ok) << expl;
    const C value(outcome.value.re, outcome.value.im);
    EXPECT_LT(std::abs(value - expected[expl]), 1e-8 * std::abs(expected[expl])) << expl;
  }
}

}  // namespace
}  // namespace bromwich
