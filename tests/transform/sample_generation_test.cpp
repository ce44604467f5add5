/*
 * Runs GenerateSampleData with C++ functions in place of a calculation program and checks samples,
 * progress and outcome. For k from 0 to N/2 the generator sets p = Ganma/T + j2πk/T, runs the
 * program, scales the value by N/T and applies the window weight. The real part goes to channel 0
 * and the imaginary part to channel 1, at k and, conjugated, at N - k. The observer is asked for a
 * stop before each sample and receives status and progress.
 */
#include "transform/core/sample_generation.h"

#include <gtest/gtest.h>

#include "transform/generation_fakes.h"

namespace bromwich {
namespace {

using test::Complex;
using test::FakeProgram;
using test::TransformRun;

// The transform of exp(-t). At p = 1 it is 0.5, and times N/T = 51.2 this gives the 25.6 expected
// for sample 0.
Complex InverseOfPPlusOne(Complex p) { return 1.0 / (p + 1.0); }

TEST(SampleGeneration, WindowedSamplesOfOneOverPPlusOne) {
  TransformRun run;
  FakeProgram program(InverseOfPPlusOne);
  ASSERT_EQ(GenerateSampleData(run.params, run.channels, program, run.observer),
            GenerationOutcome::Succeeded);
  // One run for each k from 0 to 128; the other 127 samples are mirrored without a run.
  EXPECT_EQ(program.runs, 129);
  EXPECT_EQ(program.statements[0], U"p=1+0j");
  EXPECT_EQ(program.statements[1], U"p=1+1.25663706143592j");
  const auto& re = run.channels[0].Values;
  const auto& im = run.channels[1].Values;
  EXPECT_DOUBLE_EQ(re[0], 25.6);
  EXPECT_EQ(im[0], 0.0);
  EXPECT_NEAR(re[1], 18.35133, 5e-6);
  EXPECT_NEAR(im[1], -11.53048, 5e-6);
  EXPECT_EQ(re[255], re[1]);
  EXPECT_EQ(im[255], -im[1]);
  for (std::size_t k = 1; k < 128; ++k) {
    EXPECT_EQ(re[256 - k], re[k]) << k;
    EXPECT_EQ(im[256 - k], -im[k]) << k;
  }
  // The window weight falls from 1 at k = 0 to 0 at k = 128, the one index besides 0 that has no
  // separate mirror.
  EXPECT_EQ(re[128], 0.0);
  EXPECT_EQ(im[128], 0.0);
  EXPECT_EQ(re[256], 0.0);  // index N is never written
  EXPECT_EQ(run.observer.statuses, (std::vector<Text>{U"データ作成中", U"データ作成成功"}));
  EXPECT_EQ(run.observer.runningSwitches, (std::vector<bool>{true, false}));
  // Progress: initialised with HalfCount, then k twice per sample, then HalfCount + 1.
  ASSERT_EQ(run.observer.progress.size(), 1u + 2u * 129u + 1u);
  EXPECT_EQ(run.observer.progress.front(), -128);
  EXPECT_EQ(run.observer.progress[1], 0);
  EXPECT_EQ(run.observer.progress.back(), 129);
  // Generation also computes the channel scale: the maximum 25.6 gives 30 in steps of 10.
  EXPECT_EQ(run.channels[0].FullScale, 30);
  EXPECT_EQ(run.channels[0].GridStep, 10);
  EXPECT_EQ(run.channels[0].GridCount, 3);
}

TEST(SampleGeneration, WithoutTheWindow) {
  TransformRun run;
  run.params.Haning = false;
  FakeProgram program(InverseOfPPlusOne);
  ASSERT_EQ(GenerateSampleData(run.params, run.channels, program, run.observer),
            GenerationOutcome::Succeeded);
  // The window would make this sample 0; without it 51.2 / (2 + 160.85j) remains.
  EXPECT_NEAR(run.channels[0].Values[128], 0.003957, 5e-7);
  EXPECT_NEAR(run.channels[1].Values[128], -0.318261, 5e-7);
}

// The weights read from the plan's cosine table are the computed ones, bit for bit; a table of
// another N is not read.
TEST(SampleGeneration, TheCosineTableGivesTheSameSamples) {
  for (const int n : {8, 4096}) {
    TransformRun computed;
    computed.params.WordNumber = static_cast<std::int16_t>(n);
    // The copies are made before any generation, so all three runs start from equal parameters and
    // channels.
    TransformRun read = computed;
    TransformRun other = computed;
    FakeProgram program(InverseOfPPlusOne);
    ASSERT_EQ(GenerateSampleData(computed.params, computed.channels, program, computed.observer),
              GenerationOutcome::Succeeded);
    const FftPlan plan(n);
    ASSERT_EQ(
        GenerateSampleData(read.params, read.channels, program, read.observer, plan.CosineTable()),
        GenerationOutcome::Succeeded);
    const FftPlan otherPlan(2 * n);
    ASSERT_EQ(GenerateSampleData(other.params, other.channels, program, other.observer,
                                 otherPlan.CosineTable()),
              GenerationOutcome::Succeeded);
    for (const std::size_t c : {0u, 1u}) {
      EXPECT_EQ(read.channels[c].Values, computed.channels[c].Values) << n;
      EXPECT_EQ(other.channels[c].Values, computed.channels[c].Values) << n;
    }
  }
}

TEST(SampleGeneration, AFailingProgramKeepsTheSamplesBeforeIt) {
  // At k = 10 the program fails, or returns 1E+308, which the scale N/T = 51.2 takes past the
  // doubles.
  auto hugeAtTen = [](Complex p) { return p.imag() > 12 ? Complex(1e308, 0) : 1.0 / (p + 1.0); };
  // Runs count from 0, so run 10 is the sample k = 10. Its imaginary part is 12.57 and that of k =
  // 9 is 11.31, which is why the limit 12 in hugeAtTen hits the same sample.
  FakeProgram failing(InverseOfPPlusOne, /*failAtRun=*/10);
  FakeProgram huge(hugeAtTen);
  for (FakeProgram* program : {&failing, &huge}) {
    TransformRun run;
    // The 7 marks places that generation has not written.
    for (auto& v : run.channels[0].Values) v = 7;
    for (auto& v : run.channels[1].Values) v = 7;
    EXPECT_EQ(GenerateSampleData(run.params, run.channels, *program, run.observer),
              GenerationOutcome::Failed);
    EXPECT_EQ(run.observer.statuses.back(), U"数値計算実行時エラー");
    EXPECT_EQ(run.observer.runningSwitches, (std::vector<bool>{true, false}));
    for (int i = 0; i <= 256; ++i) {
      // Samples 0 to 9 are kept, and so are the mirrors 256 - 9 = 247 to 255, because a sample and
      // its mirror are stored before the next run.
      const bool fresh = i <= 9 || (i >= 247 && i <= 255);
      EXPECT_EQ(run.channels[0].Values[static_cast<std::size_t>(i)] != 7, fresh) << i;
      EXPECT_EQ(run.channels[1].Values[static_cast<std::size_t>(i)] != 7, fresh) << i;
    }
  }
}

TEST(SampleGeneration, StopIsPolledBeforeEachSample) {
  TransformRun run;
  run.observer.stopAtPoll = 3;
  FakeProgram program(InverseOfPPlusOne);
  EXPECT_EQ(GenerateSampleData(run.params, run.channels, program, run.observer),
            GenerationOutcome::Stopped);
  EXPECT_EQ(program.runs, 3);
  EXPECT_EQ(run.observer.statuses.back(), U"プログラム実行中断");
  // The request has to be cleared, or it would still be pending for the next generation.
  EXPECT_TRUE(run.observer.stopCleared);
  // The meter is set to the end at the stop, then past it after the loop.
  const auto& p = run.observer.progress;
  EXPECT_EQ(p[p.size() - 2], 128);
  EXPECT_EQ(p.back(), 129);
}

// A program run that ends because Stop was pressed during it is a stop, not a numerical fault.
TEST(SampleGeneration, ARunEndedByTheStopRequestIsAStop) {
  TransformRun run;
  // Run 2 fails and poll 3 comes after it: a failed run makes the generator ask once more for a
  // stop before it reports an error.
  FakeProgram program(InverseOfPPlusOne, /*failAtRun=*/2);
  run.observer.stopAtPoll = 3;  // polls 0 … 2 come before the samples 0 … 2
  EXPECT_EQ(GenerateSampleData(run.params, run.channels, program, run.observer),
            GenerationOutcome::Stopped);
  EXPECT_EQ(run.observer.statuses.back(), U"プログラム実行中断");
  EXPECT_TRUE(run.observer.stopCleared);
  EXPECT_EQ(run.observer.runningSwitches, (std::vector<bool>{true, false}));
}

TEST(SampleGeneration, RefusedParametersStartNothing) {
  struct Case {
    int n;
    double t, gamma0;
  };
  // Each case spoils one value of an otherwise accepted set. N and T must be above 0, and a Ganma
  // of 0 is refused too.
  for (const Case c :
       {Case{256, 0, 5}, Case{256, -1, 5}, Case{0, 5, 5}, Case{256, 5, 0}, Case{-4, 5, 5}}) {
    TransformRun run;
    run.params.WordNumber = static_cast<std::int16_t>(c.n);
    run.params.Tend = c.t;
    run.params.Ganma = c.gamma0;
    FakeProgram program(InverseOfPPlusOne);
    EXPECT_EQ(GenerateSampleData(run.params, run.channels, program, run.observer),
              GenerationOutcome::NotPermitted);
    EXPECT_EQ(run.observer.statuses, (std::vector<Text>{U"データ作成不許可"}));
    EXPECT_TRUE(run.observer.runningSwitches.empty());
    EXPECT_EQ(program.runs, 0);
  }
}

TEST(SampleGeneration, StatementTextUsesTheGeneralNumberText) {
  // Numbers get at most 15 significant digits, and small ones take the exponent form, as 5E-06
  // below.
  EXPECT_EQ(LaplaceVariableStatement(1, 1.2566370614359172), U"p=1+1.25663706143592j");
  EXPECT_EQ(LaplaceVariableStatement(0.5, 5e-6), U"p=0.5+5E-06j");
  EXPECT_EQ(LaplaceVariableStatement(-2, 0), U"p=-2+0j");
}

TEST(SampleGeneration, OddNMirrorsEveryIndexButZero) {
  TransformRun run;
  run.params.WordNumber = 5;  // HalfCount 2 (2.5 to even); 5/2 is no index, so 1 and 2 mirror
  FakeProgram program(InverseOfPPlusOne);
  ASSERT_EQ(GenerateSampleData(run.params, run.channels, program, run.observer),
            GenerationOutcome::Succeeded);
  EXPECT_EQ(program.runs, 3);
  // Index 3 is 5 - 2 and index 4 is 5 - 1, so three runs fill 0 to 4.
  EXPECT_EQ(run.channels[0].Values[3], run.channels[0].Values[2]);
  EXPECT_EQ(run.channels[0].Values[4], run.channels[0].Values[1]);
}

}  // namespace
}  // namespace bromwich
