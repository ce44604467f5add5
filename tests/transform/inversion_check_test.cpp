#include "transform/core/inversion_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bromwich {
namespace {

TEST(InversionCheck, LargestDifferenceOverTheTrustedPart) {
  TransformParams params;
  params.WordNumber = 16;
  params.Tend = 4;
  Channels channels{};
  std::vector<double> check(15, 1.0);
  for (int n = 0; n < 16; ++n) channels[2].Values[static_cast<std::size_t>(n)] = 1.0;
  EXPECT_EQ(CheckTimes(params).front(), 0.25);
  EXPECT_EQ(CheckTimes(params).size(), 15u);
  // n = 1 (the jump) and n = 13 … 15 (beyond 0.8·N = 12.8) are not compared.
  channels[2].Values[1] = 5;
  channels[2].Values[14] = -7;
  channels[2].Values[5] = 1.009;
  CheckSummary s = SummariseCheck(params, channels, check);
  EXPECT_EQ(s.first, 2);
  EXPECT_EQ(s.last, 12);
  EXPECT_EQ(s.n, 5);
  EXPECT_EQ(s.t, 1.25);
  EXPECT_NEAR(s.diff, 0.009, 1e-12);
  EXPECT_NEAR(s.largestY, 1.009, 1e-12);
  EXPECT_TRUE(s.trusted);

  check[11] = 0.9;  // n = 12: y − f_check = 0.1, more than 1 % of 1.009
  s = SummariseCheck(params, channels, check);
  EXPECT_EQ(s.n, 12);
  EXPECT_NEAR(s.diff, 0.1, 1e-12);
  EXPECT_FALSE(s.trusted);

  check[11] = 1;
  channels[2].Values[3] = NAN;  // an undefined result is never trusted
  s = SummariseCheck(params, channels, check);
  EXPECT_EQ(s.n, 3);
  EXPECT_FALSE(s.trusted);
}

}  // namespace
}  // namespace bromwich
