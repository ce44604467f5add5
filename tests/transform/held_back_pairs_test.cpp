// The goals of the automatic inversion on published pairs that none of its choices were tuned on
// (automatic_inversion_test.cpp holds the tuning table): the test sets of Davies & Martin (1979)
// and Duffy (1993) and the periodic functions of the tables of transforms.
//   - smooth pairs: "ok" and within 1e-8 relative at the default tolerance;
//   - delays, jumps and kinks, half a unit or more from them: within 1e-6 ("ok" with --tol 1e-6
//     but at one time, "uncertain" at six with the default);
//   - at either tolerance, never "ok" where the true error exceeds it.
// Relative means against max(|f|, kAgreementFloor · the largest |f| over the times), as "ok" does.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "transform/core/automatic_inversion.h"
#include "transform/generation_fakes.h"

namespace bromwich {
namespace {

using test::Complex;

struct HeldBackPair {
  const char* name;
  std::function<Complex(Complex)> transform;
  std::function<double(double)> f;
  double sigma;
  std::vector<double> times;
  bool smooth;
};

const double kPi = std::numbers::pi;
const Complex kJ(0, 1);

const std::vector<HeldBackPair>& HeldBackPairs() {
  static const std::vector<HeldBackPair> pairs = {
      {"1/sqrt(p^2+1)",
       [](Complex p) { return 1.0 / (std::sqrt(p + kJ) * std::sqrt(p - kJ)); },
       [](double t) { return std::cyl_bessel_j(0.0, t); },
       0,
       {0.5, 1, 3, 5},
       true},
      {"exp(-1/p)/sqrt(p)",
       [](Complex p) { return std::exp(-1.0 / p) / std::sqrt(p); },
       [](double t) { return std::cos(2 * std::sqrt(t)) / std::sqrt(kPi * t); },
       0,
       {0.5, 1, 3, 5},
       true},
      {"exp(-1/p)/p",
       [](Complex p) { return std::exp(-1.0 / p) / p; },
       [](double t) { return std::cyl_bessel_j(0.0, 2 * std::sqrt(t)); },
       0,
       {0.5, 1, 3, 5},
       true},
      {"atan(1/p)",
       [](Complex p) { return std::atan(1.0 / p); },
       [](double t) { return std::sin(t) / t; },
       0,
       {0.5, 1, 3, 5},
       true},
      {"1/(p(p+1))",
       [](Complex p) { return 1.0 / (p * (p + 1.0)); },
       [](double t) { return 1 - std::exp(-t); },
       0,
       {0.5, 1, 3, 5},
       true},
      {"1/(p^2+p+1)",
       [](Complex p) { return 1.0 / (p * p + p + 1.0); },
       [](double t) {
         return 2 / std::sqrt(3.0) * std::exp(-t / 2) * std::sin(std::sqrt(3.0) * t / 2);
       },
       0,
       {0.5, 1, 3, 5},
       true},
      {"p/(p^2+1)^2",
       [](Complex p) { return p / ((p * p + 1.0) * (p * p + 1.0)); },
       [](double t) { return t * std::sin(t) / 2; },
       0,
       {0.5, 1, 3, 5},
       true},
      {"(p^2-1)/(p^2+1)^2",
       [](Complex p) { return (p * p - 1.0) / ((p * p + 1.0) * (p * p + 1.0)); },
       [](double t) { return t * std::cos(t); },
       0,
       {0.5, 1, 3, 5},
       true},
      {"p/(p^2+4)",
       [](Complex p) { return p / (p * p + 4.0); },
       [](double t) { return std::cos(2 * t); },
       0,
       {0.5, 2, 4},
       true},
      {"1/p^3",
       [](Complex p) { return 1.0 / (p * p * p); },
       [](double t) { return t * t / 2; },
       0,
       {0.5, 1, 3, 5},
       true},
      {"exp(-4*sqrt(p))",
       [](Complex p) { return std::exp(-4.0 * std::sqrt(p)); },
       [](double t) { return 2 * std::exp(-4 / t) / (std::sqrt(kPi) * std::pow(t, 1.5)); },
       0,
       {1, 3, 5},
       true},
      {"log(p)^2/p",
       [](Complex p) { return std::log(p) * std::log(p) / p; },
       [](double t) { return std::pow(std::log(t) + std::numbers::egamma, 2) - kPi * kPi / 6; },
       0,
       {0.5, 1, 3, 5},
       true},
      {"1/sqrt(p+1)",
       [](Complex p) { return 1.0 / std::sqrt(p + 1.0); },
       [](double t) { return std::exp(-t) / std::sqrt(kPi * t); },
       0,
       {0.5, 1, 3, 5},
       true},
      {"exp(-2*sqrt(p))/sqrt(p)",
       [](Complex p) { return std::exp(-2.0 * std::sqrt(p)) / std::sqrt(p); },
       [](double t) { return std::exp(-1 / t) / std::sqrt(kPi * t); },
       0,
       {0.5, 1, 3, 5},
       true},
      {"1/(sqrt(p)(sqrt(p)+1))",
       [](Complex p) { return 1.0 / (std::sqrt(p) * (std::sqrt(p) + 1.0)); },
       [](double t) { return std::exp(t) * std::erfc(std::sqrt(t)); },
       0,
       {0.5, 1, 3, 5},
       true},
      {"1/(p^2-1)",
       [](Complex p) { return 1.0 / (p * p - 1.0); },
       [](double t) { return std::sinh(t); },
       1.5,
       {0.5, 1, 3, 5},
       true},
      // Delays, jumps and kinks.
      {"exp(-2p)/(p+1)",
       [](Complex p) { return std::exp(-2.0 * p) / (p + 1.0); },
       [](double t) { return t < 2 ? 0.0 : std::exp(-(t - 2)); },
       0,
       {1, 3, 5},
       false},
      {"exp(-p)/p^2",
       [](Complex p) { return std::exp(-p) / (p * p); },
       [](double t) { return t < 1 ? 0.0 : t - 1; },
       0,
       {0.5, 2, 4},
       false},
      {"(1-exp(-p))/p",
       [](Complex p) { return (1.0 - std::exp(-p)) / p; },
       [](double t) { return t < 1 ? 1.0 : 0.0; },
       0,
       {0.5, 2},
       false},
      {"staircase 1/(p(1-exp(-p)))",
       [](Complex p) { return 1.0 / (p * (1.0 - std::exp(-p))); },
       [](double t) { return std::floor(t) + 1; },
       0.1,
       {0.5, 1.5, 2.5},
       false},
      {"sawtooth",
       [](Complex p) { return 1.0 / (p * p) - std::exp(-p) / (p * (1.0 - std::exp(-p))); },
       [](double t) { return t - std::floor(t); },
       0.1,
       {0.5, 1.5, 2.5},
       false},
      {"half-wave sine",
       [](Complex p) { return 1.0 / ((p * p + 1.0) * (1.0 - std::exp(-kPi * p))); },
       [](double t) { return std::fmod(t, 2 * kPi) < kPi ? std::sin(t) : 0.0; },
       0.1,
       {1, 4, 7},
       false},
  };
  return pairs;
}

double LargestF(const HeldBackPair& pair) { return test::LargestAbs(pair.times, pair.f); }

TEST(HeldBackPairs, MeetTheGoalsAndAreNeverOkWhenWrong) {
  for (const double tolerance : {1e-8, 1e-6}) {
    int jumpTimes = 0, jumpsOk = 0;
    for (const HeldBackPair& pair : HeldBackPairs()) {
      test::FakeProgram program(pair.transform);
      AutomaticOptions options;
      options.sigma = pair.sigma;
      options.tolerance = tolerance;
      const AutomaticResult result = InvertAutomatically(program, pair.times, options);
      ASSERT_EQ(result.values.size(), pair.times.size()) << pair.name;
      for (const CheckedValue& v : result.values) {
        const double error = std::fabs(v.f - pair.f(v.t));
        const double band = AgreementBand(tolerance, pair.f(v.t), LargestF(pair));
        const std::string where = std::string(pair.name) + " t=" + std::to_string(v.t) +
                                  " tol=" + std::to_string(tolerance) + " " + v.causeText;
        if (v.status == AutomaticStatus::Ok) {
          EXPECT_LE(error, band) << where;
        }
        if (pair.smooth && tolerance == 1e-8) {
          EXPECT_EQ(v.status, AutomaticStatus::Ok) << where;
          EXPECT_LE(error, band) << where;
        }
        if (!pair.smooth) {  // at either tolerance the value given is within 1e-6
          EXPECT_LE(error, AgreementBand(1e-6, pair.f(v.t), LargestF(pair))) << where;
          ++jumpTimes;
          jumpsOk += v.status == AutomaticStatus::Ok ? 1 : 0;
        }
      }
    }
    // With --tol 1e-6 the FFT road and de Hoog agree at all but one (the half-wave sine at 7).
    if (tolerance == 1e-6) {
      EXPECT_GE(jumpsOk, jumpTimes - 1);
    }
  }
}

}  // namespace
}  // namespace bromwich
