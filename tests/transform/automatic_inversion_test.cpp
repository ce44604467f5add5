// de Hoog, Talbot and the automatic inversion against closed forms, F in C++ (the language's own
// functions are tested through bromwich-cli at, tests/cli/cli_at_test.cpp).

#include "transform/core/automatic_inversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "transform/core/dehoog_inversion.h"
#include "transform/generation_fakes.h"

namespace bromwich {
namespace {

using test::Complex;
using test::FakeProgram;

struct Pair {
  const char* name;
  std::function<Complex(Complex)> transform;
  std::function<double(double)> f;
  double sigma;               // right of the singularities
  std::vector<double> times;  // away from jumps
  double dehoog, talbot;      // the accuracy each reaches, relative to the largest |f|
                              // (Talbot INFINITY: no contour for a delay or jump)
};

const double kPi = std::numbers::pi;

// Pairs of the comparisons of inversion algorithms (Davies & Martin 1979; Duffy 1993): smooth
// decays, oscillation, t^(-1/2), logarithms, erfc, growth, a delay and a square wave.
const std::vector<Pair>& Pairs() {
  static const std::vector<Pair> pairs = {
      {"1/(p+1)",
       [](Complex p) { return 1.0 / (p + 1.0); },
       [](double t) { return std::exp(-t); },
       0,
       {0.1, 1, 3, 5},
       1e-12,
       1e-11},
      {"1/(p+1)^2",
       [](Complex p) { return 1.0 / ((p + 1.0) * (p + 1.0)); },
       [](double t) { return t * std::exp(-t); },
       0,
       {0.1, 1, 3, 5},
       1e-12,
       1e-11},
      {"1/(p^2+1)",
       [](Complex p) { return 1.0 / (p * p + 1.0); },
       [](double t) { return std::sin(t); },
       0,
       {0.5, 1, 3, 6},
       1e-12,
       1e-10},
      {"4/(p^2+16)",
       [](Complex p) { return 4.0 / (p * p + 16.0); },
       [](double t) { return std::sin(4 * t); },
       0,
       {0.25, 1, 2},
       1e-12,
       1e-10},
      {"1/sqrt(p)",
       [](Complex p) { return 1.0 / std::sqrt(p); },
       [](double t) { return 1 / std::sqrt(kPi * t); },
       0,
       {0.1, 1, 5},
       1e-12,
       1e-11},
      {"log(p)/p",
       [](Complex p) { return std::log(p) / p; },
       [](double t) { return -std::numbers::egamma - std::log(t); },
       0,
       {0.1, 1, 5},
       1e-11,
       1e-11},
      {"exp(-sqrt(p))/p",
       [](Complex p) { return std::exp(-std::sqrt(p)) / p; },
       [](double t) { return std::erfc(1 / (2 * std::sqrt(t))); },
       0,
       {0.1, 1, 5},
       1e-11,
       1e-11},
      {"1/(p-2)",
       [](Complex p) { return 1.0 / (p - 2.0); },
       [](double t) { return std::exp(2 * t); },
       2.5,
       {1, 6, 8},
       1e-10,
       1e-10},
      {"exp(-p)/p",
       [](Complex p) { return std::exp(-p) / p; },
       [](double) { return 1.0; },
       0,
       {1.5, 3},
       1e-8,
       INFINITY},
      {"tanh(p/2)/p",
       [](Complex p) { return std::tanh(0.5 * p) / p; },
       [](double t) { return std::fmod(t, 2.0) < 1 ? 1.0 : -1.0; },
       0.1,
       {0.5, 1.5, 2.5},
       1e-2,
       INFINITY},
  };
  return pairs;
}

double LargestF(const Pair& pair) { return test::LargestAbs(pair.times, pair.f); }

// The own estimate of a smooth pair is not far below the true error (above the last digits).
void ExpectEstimateCovers(const MethodValue& v, double exact, double scale, const char* name) {
  EXPECT_GE(v.error, 0.1 * std::fabs(v.f - exact) - 1e-14 * scale) << name << " f=" << v.f;
}

// de Hoog's estimate is no bound at a jump (the square wave: 2e-4 for a true 4e-3); there the
// automatic inversion relies on Talbot's disagreement.
TEST(ClosedForms, EachMethodReachesItsAccuracy) {
  for (const Pair& pair : Pairs()) {
    FakeProgram program(pair.transform);
    const double scale = LargestF(pair);
    for (const double t : pair.times) {
      const MethodValue d = DeHoogAt(program, t, kDefaultDeHoogTerms, pair.sigma, {});
      ASSERT_TRUE(d.Valid()) << pair.name;
      EXPECT_NEAR(d.f, pair.f(t), pair.dehoog * scale) << pair.name << " de Hoog t=" << t;
      if (!std::isfinite(pair.talbot)) continue;
      ExpectEstimateCovers(d, pair.f(t), scale, pair.name);
      const MethodValue c = TalbotEstimated(program, t, kDefaultTalbotNodes, pair.sigma, {});
      EXPECT_NEAR(c.f, pair.f(t), pair.talbot * scale) << pair.name << " Talbot t=" << t;
      ExpectEstimateCovers(c, pair.f(t), scale, pair.name);
    }
  }
}

// "ok" only where the value is within the tolerance of the exact one; with σ right of the
// singularities every smooth pair is "ok".
TEST(ClosedForms, AutomaticIsOkOnlyWhereRight) {
  for (const Pair& pair : Pairs()) {
    FakeProgram program(pair.transform);
    AutomaticOptions options;
    options.sigma = pair.sigma;
    const AutomaticResult result = InvertAutomatically(program, pair.times, options);
    ASSERT_EQ(result.values.size(), pair.times.size());
    const double scale = LargestF(pair);
    for (const CheckedValue& v : result.values) {
      const double band = AgreementBand(options.tolerance, pair.f(v.t), scale);
      if (v.status == AutomaticStatus::Ok) {
        EXPECT_LE(std::fabs(v.f - pair.f(v.t)), band) << pair.name << " t=" << v.t;
        EXPECT_LE(v.error, band) << pair.name << " t=" << v.t;
      }
      if (std::isfinite(pair.talbot)) {
        EXPECT_EQ(v.status, AutomaticStatus::Ok) << pair.name << " t=" << v.t << v.causeText;
      }
    }
  }
}

struct SilentCase {
  const char* name;
  std::function<Complex(Complex)> transform;
  std::function<double(double)> f;
  double sigma, t;
  DoubtCause cause;  // expected when uncertain
};

// Values that plain Talbot got wrong without a word: each is now right or uncertain, with the
// cause that explains it.
TEST(ClosedForms, FormerlySilentFailuresWarnOrAreRight) {
  const auto badSqrt = [](Complex z) {  // the language's Sqrt: cut along the positive reals
    double arg = std::arg(z);
    if (arg < 0) arg += 2 * kPi;
    return std::polar(std::sqrt(std::abs(z)), arg / 2);
  };
  const SilentCase cases[] = {
      {"4/(p^2+16) t=8", [](Complex p) { return 4.0 / (p * p + 16.0); },
       [](double t) { return std::sin(4 * t); }, 1, 8, DoubtCause::JumpNear},
      {"1/(p^2+1) t=20", [](Complex p) { return 1.0 / (p * p + 1.0); },
       [](double t) { return std::sin(t); }, 1, 20, DoubtCause::Rounding},
      {"1/(p-2) t=7", [](Complex p) { return 1.0 / (p - 2.0); },
       [](double t) { return std::exp(2 * t); }, 1, 7, DoubtCause::Singularity},
      {"exp(-p)/p t=0.9", [](Complex p) { return std::exp(-p) / p; }, [](double) { return 0.0; }, 1,
       0.9, DoubtCause::GrowsLeft},
      {"exp(-p)/p t=0.99", [](Complex p) { return std::exp(-p) / p; }, [](double) { return 0.0; },
       1, 0.99, DoubtCause::JumpNear},
      {"sqrt(1/p)", [&](Complex p) { return badSqrt(1.0 / p); },
       [](double t) { return 1 / std::sqrt(kPi * t); }, 1, 1, DoubtCause::NotAnalytic},
  };
  for (const SilentCase& c : cases) {
    FakeProgram program(c.transform);
    AutomaticOptions options;
    options.sigma = c.sigma;
    const std::vector<double> times = {c.t};
    const CheckedValue v = InvertAutomatically(program, times, options).values.at(0);
    EXPECT_EQ(v.status, AutomaticStatus::Uncertain) << c.name;
    EXPECT_EQ(v.cause, c.cause) << c.name << ": " << v.causeText;
    EXPECT_FALSE(v.suggestion.empty());
  }
  // With σ right of the pole, the growth is right.
  FakeProgram pole([](Complex p) { return 1.0 / (p - 2.0); });
  AutomaticOptions options;
  options.sigma = 2.5;
  const std::vector<double> times = {6, 7, 8};
  for (const CheckedValue& v : InvertAutomatically(pole, times, options).values) {
    EXPECT_EQ(v.status, AutomaticStatus::Ok);
    EXPECT_NEAR(v.f, std::exp(2 * v.t), 1e-8 * std::exp(2 * v.t));
  }
}

TEST(Automatic, AFailingProgramLeavesNoValueAndAStopEndsTheRun) {
  const std::vector<double> times = {1};
  FakeProgram always([](Complex) { return Complex(NAN, 0); });
  const CheckedValue none = InvertAutomatically(always, times, {}).values.at(0);
  EXPECT_EQ(none.status, AutomaticStatus::NoValue);
  EXPECT_EQ(none.cause, DoubtCause::ProgramFailed);
  EXPECT_TRUE(std::isnan(none.f));

  FakeProgram program([](Complex p) { return 1.0 / p; });
  int polls = 0;
  AutomaticOptions options;
  options.stop = [&polls] { return ++polls > 40; };
  const std::vector<double> two = {1, 2};
  const AutomaticResult stopped = InvertAutomatically(program, two, options);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_TRUE(stopped.values.empty());
}

}  // namespace
}  // namespace bromwich
