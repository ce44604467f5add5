#include "transform/core/inversion_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bromwich {
namespace {

// N = 16, T = 4 with y = 1 everywhere and a check of 1 at every tₙ.
struct CheckFixture : ::testing::Test {
  CheckFixture() {
    params.WordNumber = 16;
    params.Tend = 4;
    for (auto& v : channels[2].Values) v = 1.0;
    for (CheckedValue& c : check) c.f = 1.0;
  }
  CheckSummary Summary() const { return SummariseCheck(params, channels, check); }
  TransformParams params;
  Channels channels{};
  std::vector<CheckedValue> check = std::vector<CheckedValue>(15);
};

TEST_F(CheckFixture, ComparesTheTrustedPartOnly) {
  EXPECT_EQ(CheckTimes(params).front(), 0.25);
  EXPECT_EQ(CheckTimes(params).size(), 15u);
  // n = 1 (the jump) and n = 13 … 15 (beyond 0.8·N = 12.8) are not compared.
  channels[2].Values[1] = 5;
  channels[2].Values[14] = -7;
  channels[2].Values[5] = 1.009;
  const CheckSummary s = Summary();
  EXPECT_EQ(s.first, 2);
  EXPECT_EQ(s.last, 12);
  EXPECT_EQ(s.n, 5);
  EXPECT_EQ(s.t, 1.25);
  EXPECT_NEAR(s.diff, 0.009, 1e-12);
  EXPECT_TRUE(s.trusted);
}

// Relative to |f_check| with a floor of 1e-3 of the largest |y|: a small value off by more than
// 1 % of itself is flagged even though the difference is tiny against the largest |y|.
TEST_F(CheckFixture, FlagsRelativeToTheCheckWithAFloor) {
  check[6].f = 1e-2;
  channels[2].Values[7] = 1e-2 + 2e-4;  // 2 % of f_check
  check[8].f = 0;
  channels[2].Values[9] = 5e-6;  // within 1e-2 of the floor 1e-3·max|y|
  CheckSummary s = Summary();
  EXPECT_EQ(s.flagged, 1);
  EXPECT_EQ(s.n, 7);
  EXPECT_FALSE(s.trusted);
  EXPECT_FALSE(s.checkInDoubt);

  // The check's own estimate above the band puts the check in doubt, not the FFT.
  check[6].error = 1e-3;
  EXPECT_TRUE(Summary().checkInDoubt);
  // A singularity right of σ spoils both: the FFT stays blamed.
  check[6].status = AutomaticStatus::Uncertain;
  check[6].cause = DoubtCause::Singularity;
  EXPECT_FALSE(Summary().checkInDoubt);
}

TEST_F(CheckFixture, ATimeWithoutCheckIsSkippedAndAnUndefinedResultFlagged) {
  check[2].status = AutomaticStatus::NoValue;
  check[2].f = NAN;
  CheckSummary s = Summary();
  EXPECT_EQ(s.unchecked, 1);
  EXPECT_TRUE(s.trusted);
  channels[2].Values[4] = NAN;
  s = Summary();
  EXPECT_EQ(s.n, 4);
  EXPECT_FALSE(s.trusted);
}

}  // namespace
}  // namespace bromwich
