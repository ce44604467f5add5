/*
 * Pins down how a sampled spectrum becomes a time signal, from the bare FFT up to the full
 * inversion. The upper tests pass samples from channels 0 and 1, either generated from an F(p) or
 * set by hand, through InvertSampleData and read y from channel 2. The others drive FftPlan
 * directly and compare it with a direct sum, with its own complex inverse or with closed forms.
 * Both levels share one rule: element n is the inverse DFT, 1/N included, times exp(n·γ0/N). The
 * last tests cover when a plan is rebuilt and which N and γ0 are turned away.
 */
#include "transform/core/inverse_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "transform/core/fft.h"
#include "transform/generation_fakes.h"

namespace bromwich {
namespace {

using test::Complex;
using test::FakeProgram;
using test::TransformRun;

// Despite its name it keeps the messages, because the refusal test counts them and checks whether
// they are empty.
class NullStatus : public StatusSink {
 public:
  void ShowStatus(TextView status) override { statuses.emplace_back(status); }
  std::vector<Text> statuses;
};

// The index is not held to N: the impulse test reads element N itself, so Values must have room
// for at least 4097 elements.
double Result(const TransformRun& run, int n) {
  return run.channels[2].Values[static_cast<std::size_t>(n)];
}

// The expected values are the inversion's own output, not exp(−t). At n = 51, t = 0.996 and
// exp(−t) = 0.36932, against 0.369476 here. Element 0 is near 0.5, the middle of the jump from 0
// to 1, and at 255 the factor exp(255·5/256) ≈ 145 blows a small error up to 13.3.
TEST(InverseTransform, OneOverPPlusOneWithTheWindow) {
  TransformRun run;
  FakeProgram program([](Complex p) { return 1.0 / (p + 1.0); });
  ASSERT_EQ(test::GenerateAndInvert(run, program), GenerationOutcome::Succeeded);
  const struct {
    int n;
    double value, tolerance;
  } expected[] = {{0, 0.48872, 5e-6},    {1, 0.886035, 5e-7},   {2, 0.968762, 5e-7},
                  {51, 0.369476, 5e-7},  {102, 0.136455, 5e-7}, {128, 0.082120, 5e-7},
                  {204, 0.018593, 5e-7}, {255, 13.3395, 5e-5}};
  // Tolerances are half a unit of the last digit written in the table.
  for (const auto& e : expected) EXPECT_NEAR(Result(run, e.n), e.value, e.tolerance) << e.n;
  // The full scale is 1 even though element 255 reaches 13.3; five grid steps of 0.2 fill it.
  EXPECT_EQ(run.channels[2].FullScale, 1.0);
  EXPECT_DOUBLE_EQ(run.channels[2].GridStep, 0.2);
  EXPECT_EQ(run.channels[2].GridCount, 5);
  EXPECT_EQ(run.observer.statuses.back(), U"逆変換終了");
}

TEST(InverseTransform, WithoutTheWindowAndForTheUnitStep) {
  TransformRun off;
  off.params.Haning = false;
  FakeProgram decay([](Complex p) { return 1.0 / (p + 1.0); });
  ASSERT_EQ(test::GenerateAndInvert(off, decay), GenerationOutcome::Succeeded);
  // Without the window the error at n = 51 is about 0.0047, some thirty times the 0.00016 left
  // with it.
  EXPECT_NEAR(Result(off, 51), 0.373994, 5e-7);

  TransformRun step;
  FakeProgram unit([](Complex p) { return 1.0 / p; });
  ASSERT_EQ(test::GenerateAndInvert(step, unit), GenerationOutcome::Succeeded);
  EXPECT_NEAR(Result(step, 0), 0.50107, 5e-6);
  // The plateau lies above 1 mainly through aliasing: later periods add exp(−5) + exp(−10) + … ≈
  // 0.0068 to a unit step.
  for (int n = 100; n <= 156; ++n) EXPECT_NEAR(Result(step, n), 1.00688, 5e-6) << n;
}

// With only X_0 = 1 the inverse DFT is the constant 1/N, so the exponential factor shows alone:
// for N = 4, element 2 is exp(2.5)/4 ≈ 3.046.
TEST(InverseTransform, ImpulseGivesTheExponentialOverN) {
  for (int n : {2, 4, 256, 4096}) {
    TransformRun run;
    run.params.WordNumber = static_cast<std::int16_t>(n);
    run.channels[0].Values[0] = 1;
    // A value no result can take, so that an element written beyond N would show.
    for (auto& v : run.channels[2].Values) v = -1;
    NullStatus status;
    ASSERT_EQ(InvertSampleData(run.plan, run.params, run.channels, status), InverseOutcome::Done);
    for (int i = 0; i < n; ++i) {
      const double want = std::exp(i * 5.0 / n) / n;
      EXPECT_NEAR(Result(run, i), want, 1e-12 * want) << n << " " << i;
    }
    EXPECT_EQ(Result(run, n), -1);  // elements from N on are left as they were
  }
}

TEST(InverseTransform, GammaZeroMeansNoExponentialFactor) {
  TransformRun run;
  run.params.WordNumber = 8;
  run.params.Ganma = 0;
  // X_0 = N cancels the division by N, which leaves 1 everywhere if the factor is 1.
  run.channels[0].Values[0] = 8;
  NullStatus status;
  ASSERT_EQ(InvertSampleData(run.plan, run.params, run.channels, status), InverseOutcome::Done);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(Result(run, i), 1.0, 1e-15);
}

// The FFT against a direct sum of the inverse DFT for random spectra.
TEST(InverseTransform, InverseFftMatchesTheDirectSum) {
  // The fixed seed repeats the same spectra on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-1, 1);
  for (int n : {2, 4, 8, 64, 512}) {
    FftPlan plan(n);
    std::vector<Complex> x(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
      x[static_cast<std::size_t>(k)] = {value(random), value(random)};
      plan.Work()[static_cast<std::size_t>(k)] = {x[static_cast<std::size_t>(k)].real(),
                                                  x[static_cast<std::size_t>(k)].imag()};
    }
    // The transform works in place: Work() holds the spectrum before the call and the signal after
    // it.
    plan.Inverse();
    for (int i = 0; i < n; ++i) {
      Complex sum = 0;
      for (int k = 0; k < n; ++k) {
        sum += x[static_cast<std::size_t>(k)] * std::polar(1.0, 2 * TransformPi() * k * i / n);
      }
      sum /= n;
      const ComplexValue got = plan.Work()[static_cast<std::size_t>(i)];
      EXPECT_NEAR(got.re, sum.real(), 1e-13) << n << " " << i;
      EXPECT_NEAR(got.im, sum.imag(), 1e-13) << n << " " << i;
    }
  }
}

// The real inverse against the design's complex one on random spectra, Hermitian or not (only
// the real part is kept, which the Hermitian part of any spectrum gives), for every N, and with
// γ0 changed on the same plan (the factors follow it).
TEST(InverseTransform, RealInverseMatchesTheComplexOne) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> value(-1, 1);
  for (int n = 2; n <= 4096; n *= 2) {
    FftPlan plan(n);
    FftPlan reference(n);
    std::vector<double> re(static_cast<std::size_t>(n)), im(re.size());
    std::vector<double> got(re.size()), want(re.size());
    // Going back to 5 after −0.5 shows that the factors follow every change, not just the first.
    for (const double gamma0 : {5.0, -0.5, 5.0}) {
      for (std::size_t k = 0; k < re.size(); ++k) {
        re[k] = value(random);
        im[k] = value(random);
        // Refilled in every round, since the complex inverse overwrites its input.
        reference.Work()[k] = {re[k], im[k]};
      }
      plan.InverseRealToTimeSignal(re, im, gamma0, got);
      reference.InverseToTimeSignal(gamma0, want);
      for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The tolerance grows with the factor, as rounding errors are multiplied by it too.
        EXPECT_NEAR(got[at], want[at], 1e-14 * std::exp(i * gamma0 / n)) << n << " " << i;
      }
    }
  }
}

// A cosine and a sine of frequency j: X_j = X_{N−j} = 1 gives (2/N)·cos(2πjn/N), X_j = −i and
// X_{N−j} = +i give (2/N)·sin(2πjn/N); with γ0 = 0, no factor.
TEST(InverseTransform, RealInverseOfACosineAndASine) {
  for (const int n : {4, 16, 512, 4096}) {
    FftPlan plan(n);
    // These j stay clear of 0 and N/2, where X_j and X_{N−j} would be the same element and the
    // closed forms would not hold. For N = 4 all three are 1.
    for (const int j : {1, n / 4, n / 2 - 1}) {
      std::vector<double> re(static_cast<std::size_t>(n)), im(re.size()), out(re.size());
      re[static_cast<std::size_t>(j)] = re[static_cast<std::size_t>(n - j)] = 1;
      plan.InverseRealToTimeSignal(re, im, 0, out);
      for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(out[static_cast<std::size_t>(i)],
                    2.0 / n * std::cos(2 * TransformPi() * j * i / n), 1e-15)
            << n << " " << j << " " << i;
      }
      re.assign(re.size(), 0.0);
      im[static_cast<std::size_t>(j)] = -1;
      im[static_cast<std::size_t>(n - j)] = 1;
      plan.InverseRealToTimeSignal(re, im, 0, out);
      for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(out[static_cast<std::size_t>(i)],
                    2.0 / n * std::sin(2 * TransformPi() * j * i / n), 1e-15)
            << n << " " << j << " " << i;
      }
    }
  }
}

TEST(InverseTransform, ThePlanIsKeptUntilNChanges) {
  TransformRun run;
  EXPECT_EQ(run.plan.Size(), 0);
  EXPECT_TRUE(run.plan.CosineTable().empty());
  NullStatus status;
  ASSERT_EQ(InvertSampleData(run.plan, run.params, run.channels, status), InverseOutcome::Done);
  EXPECT_EQ(run.plan.Size(), 256);
  // The table holds cos(2πk/N) for k = 0 … N/2, hence N/2 + 1 entries: 129 for 256 and 257 for
  // 512.
  EXPECT_EQ(run.plan.CosineTable().size(), 129u);
  EXPECT_EQ(run.plan.Work().size(), 256u);
  EXPECT_DOUBLE_EQ(run.plan.CosineTable()[64], std::cos(64 * (2 * TransformPi() / 256)));
  const double* table = run.plan.CosineTable().data();
  ASSERT_EQ(InvertSampleData(run.plan, run.params, run.channels, status), InverseOutcome::Done);
  EXPECT_EQ(run.plan.CosineTable().data(), table);  // the same plan, not built again
  run.params.WordNumber = 512;
  ASSERT_EQ(InvertSampleData(run.plan, run.params, run.channels, status), InverseOutcome::Done);
  EXPECT_EQ(run.plan.Size(), 512);
  EXPECT_EQ(run.plan.CosineTable().size(), 257u);
  EXPECT_EQ(run.plan.CosineTable()[0], 1.0);
  EXPECT_EQ(run.plan.CosineTable()[256], -1.0);
}

// An N of zero or below is skipped with an empty status; an N of 1 or not a power of two, or a
// factor that is not finite, is refused with a reason. For N = 256, γ0 = 720 gives the exponent
// 255·720/256 ≈ 717, beyond the 709.78 a double can take, while 700 gives 697.
TEST(InverseTransform, RefusesNOrGammaItCannotTransform) {
  struct Case {
    int n;
    double gamma0;
    InverseOutcome outcome;
  };
  for (const Case c :
       {Case{0, 5, InverseOutcome::Skipped}, Case{-8, 5, InverseOutcome::Skipped},
        Case{1, 5, InverseOutcome::Refused}, Case{3, 5, InverseOutcome::Refused},
        Case{96, 5, InverseOutcome::Refused}, Case{256, 720, InverseOutcome::Refused},
        Case{256, 1e308, InverseOutcome::Refused},
        Case{256, std::nan(""), InverseOutcome::Refused}}) {
    TransformRun run;
    run.params.WordNumber = static_cast<std::int16_t>(c.n);
    run.params.Ganma = c.gamma0;
    run.channels[0].Values[0] = 1;
    NullStatus status;
    EXPECT_EQ(InvertSampleData(run.plan, run.params, run.channels, status), c.outcome) << c.n;
    // X_0 = 1 would have made this element nonzero, so 0 shows that channel 2 was not written; the
    // plan's size of 0 shows that the refusal comes before any table is built.
    EXPECT_EQ(run.channels[2].Values[0], 0.0);
    EXPECT_EQ(run.plan.Size(), 0);
    ASSERT_EQ(status.statuses.size(), 1u);
    EXPECT_EQ(status.statuses[0].empty(), c.outcome == InverseOutcome::Skipped);
  }
  // The largest γ0 whose factor exp((N−1)·γ0/N) stays finite is accepted.
  EXPECT_TRUE(InverseTransformRefusal(256, 700).empty());
  EXPECT_NE(InverseTransformRefusal(3, 5).find(U"N=3"), Text::npos);
}

}  // namespace
}  // namespace bromwich
