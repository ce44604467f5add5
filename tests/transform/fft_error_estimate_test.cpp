// The FFT's own error estimate against the true error of closed forms, and the FFT road that
// corrects by it.

#include "transform/core/fft_error_estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "transform/core/fft_road.h"
#include "transform/generation_fakes.h"

namespace bromwich {
namespace {

using test::Complex;

struct Form {
  const char* name;
  std::function<Complex(Complex)> transform;
  std::function<double(double)> f;
  double jump;  // a jump of f inside the period, or 0
};

// Over n = 2 … 0.8·N and two samples clear of a jump the true error stays within 1.3 times the
// estimate, with and without the window, for a small and a large γ0; and with the window the
// estimate is not loose: somewhere it is within a factor of three of the true error (without it
// the ringing of a kink falls like 1/m², and the estimate, made for 1/m, is up to 15 times above).
TEST(FftErrorEstimate, CoversTheTrueErrorAwayFromJumps) {
  const Form forms[] = {
      {"1/(p+1)", [](Complex p) { return 1.0 / (p + 1.0); }, [](double t) { return std::exp(-t); },
       0},
      {"1/(p^2+1)", [](Complex p) { return 1.0 / (p * p + 1.0); },
       [](double t) { return std::sin(t); }, 0},
      {"1/p", [](Complex p) { return 1.0 / p; }, [](double) { return 1.0; }, 0},
      {"1/(p+1)^2", [](Complex p) { return 1.0 / ((p + 1.0) * (p + 1.0)); },
       [](double t) { return t * std::exp(-t); }, 0},
      {"exp(-p)/p", [](Complex p) { return std::exp(-p) / p; },
       [](double t) { return t < 1 ? 0.0 : 1.0; }, 1},
  };
  for (const bool hanning : {true, false}) {
    for (const double gamma0 : {5.0, 10.0}) {
      for (const Form& form : forms) {
        test::TransformRun run;
        run.params.Haning = hanning;
        run.params.Ganma = gamma0;
        test::FakeProgram program(form.transform);
        ASSERT_EQ(test::GenerateAndInvert(run, program), GenerationOutcome::Succeeded);
        const auto longer = std::make_unique<Channels>();
        ASSERT_TRUE(GenerateLongerPeriod(program, run.params, *longer, {}));
        const std::vector<FftError> errors =
            EstimateFftErrorOnGrid(run.params, run.channels, longer.get());
        const double h = run.params.Tend / run.params.WordNumber;
        double tightest = 0;
        for (int n = 2; n <= 204; ++n) {
          const double t = n * h;
          if (form.jump > 0 && std::fabs(t - form.jump) <= 2 * h) continue;
          const auto i = static_cast<std::size_t>(n);
          const double error = std::fabs(run.channels[2].Values[i] - form.f(t));
          EXPECT_LE(error, 1.3 * errors[i].Total())
              << form.name << " window " << hanning << " gamma0 " << gamma0 << " n " << n;
          tightest = std::max(tightest, error / errors[i].Total());
        }
        if (hanning) {
          EXPECT_GT(tightest, 0.3) << form.name << " gamma0 " << gamma0;
        }
      }
    }
  }
}

// The series summed directly is the FFT's result on the grid; without the longer period the
// aliasing is unknown, and a γ0 whose double cannot be transformed leaves it so.
TEST(FftErrorEstimate, SeriesMatchesTheGridAndAliasingNeedsTheLongerPeriod) {
  test::TransformRun run;
  test::FakeProgram program([](Complex p) { return 1.0 / (p + 1.0); });
  ASSERT_EQ(test::GenerateAndInvert(run, program), GenerationOutcome::Succeeded);
  for (const int n : {0, 1, 77, 255}) {
    const double t = n * run.params.Tend / run.params.WordNumber;
    EXPECT_NEAR(SeriesAt(run.params, run.channels, t),
                run.channels[2].Values[static_cast<std::size_t>(n)], 1e-12);
  }
  const std::vector<double> times = {1.0};
  const FftError e = EstimateFftErrorAt(run.params, run.channels, nullptr, times).at(0);
  EXPECT_TRUE(std::isnan(e.Total()));
  EXPECT_GT(e.truncation, 0);

  const auto longer = std::make_unique<Channels>();
  run.params.Ganma = 500;  // exp(2·500) is beyond the doubles
  const int runs = program.runs;
  EXPECT_FALSE(GenerateLongerPeriod(program, run.params, *longer, {}));
  EXPECT_EQ(program.runs, runs);
  EXPECT_FALSE(
      GenerateLongerPeriod(program, LongerPeriod(LongerPeriod({})), *longer, [] { return true; }));
}

// The FFT road: its corrected value half a unit from the jumps of a square wave and on a smooth
// decay is within 1e-6, and its own estimate (of the uncorrected value) is above the error; a
// failing program fails every time.
TEST(FftRoad, CorrectedValuesWithinTheirEstimate) {
  const Form forms[] = {
      {"square wave", [](Complex p) { return std::tanh(0.5 * p) / p; },
       [](double t) { return std::fmod(t, 2.0) < 1 ? 1.0 : -1.0; }, 1},
      {"1/(p+1)", [](Complex p) { return 1.0 / (p + 1.0); }, [](double t) { return std::exp(-t); },
       0},
  };
  const std::vector<double> times = {0.5, 1.5, 2.5};
  for (const Form& form : forms) {
    test::FakeProgram program(form.transform);
    const std::vector<MethodValue> values = FftRoadAt(program, times, 0.1, {});
    ASSERT_EQ(values.size(), times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
      ASSERT_TRUE(values[i].Valid()) << form.name;
      const double error = std::fabs(values[i].f - form.f(times[i]));
      EXPECT_LE(error, 1e-6) << form.name << " t=" << times[i];
      EXPECT_LE(error, values[i].error) << form.name << " t=" << times[i];
    }
  }
  test::FakeProgram failing([](Complex p) { return 1.0 / p; }, 100);
  for (const MethodValue& v : FftRoadAt(failing, times, 0, {})) {
    EXPECT_EQ(v.failure, EvaluationFailure::Run);
  }
}

}  // namespace
}  // namespace bromwich
