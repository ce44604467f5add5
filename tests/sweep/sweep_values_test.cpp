/*
 * Pins down how sweep settings given as text become numbers and points: lists and ranges, the
 * wording of errors, the order of the points, their split into shards and the text of a value.
 * Results are compared for exact equality of doubles, without a tolerance, since a range must give
 * the same numbers as the written decimals.
 */
#include "sweep/sweep_values.h"

#include <gtest/gtest.h>

namespace bromwich {
namespace {

// A list that does not parse is reported with its error and yields an empty vector, so the
// remaining cases still run.
std::vector<double> List(std::string_view text) {
  std::string error;
  const auto values = ParseSweepList(text, error);
  EXPECT_TRUE(values.has_value()) << text << ": " << error;
  return values.value_or(std::vector<double>{});
}

// The values are the doubles of the exact decimals, not sums of a rounded step.
TEST(SweepValues, RangesStepInExactDecimals) {
  const struct {
    const char* text;
    std::vector<double> values;
  } cases[] = {
      {"0:1:0.1", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
      {"0:1:0.3", {0, 0.3, 0.6, 0.9}},  // stop not reached: the steps end below it
      {"1:0:-0.25", {1, 0.75, 0.5, 0.25, 0}},
      {"-0.3:0.3:0.15", {-0.3, -0.15, 0, 0.15, 0.3}},
      {"1e-3:5e-3:1e-3", {0.001, 0.002, 0.003, 0.004, 0.005}},
      {"2:2:1", {2}},
      {"0.1,0.7,1e2,-3", {0.1, 0.7, 100, -3}},
      {"5", {5}},
  };
  for (const auto& c : cases) EXPECT_EQ(List(c.text), c.values) << c.text;
  // A sum of steps drifts: 0.1 added three times is not 0.3.
  EXPECT_NE(0.1 + 0.1 + 0.1, List("0:1:0.1")[3]);
}

TEST(SweepValues, MalformedListsSayWhy) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"0:1:0", "the step of '0:1:0' is 0"},
      {"0:1:-0.5", "the step of '0:1:-0.5' leads away from stop"},
      {"0:1", "a range is start:stop:step, not '0:1'"},
      {"0:x:1", "'x' in '0:x:1' is no decimal number (at most 18 digits)"},
      {"1,,2", "'' in '1,,2' is no finite number"},
      {"1,inf", "'inf' in '1,inf' is no finite number"},
      {"0:1e300:1e-300", "the numbers of '0:1e300:1e-300' differ too much in scale"},
      {"0:1e7:1", "'0:1e7:1' gives more than 10000000 values"},
  };
  // Whole messages are compared, so a change of wording shows up here. The last case sits just
  // past the limit: 0 to 1e7 in steps of 1 has 10000001 values, as both ends count.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSweepList(c.text, error).has_value()) << c.text;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_FALSE(ParseSweepSetting("=1,2", error));
  EXPECT_EQ(error, "a setting is NAME=LIST, not '=1,2'");
  const auto setting = ParseSweepSetting("ξ=0,0.5", error);
  ASSERT_TRUE(setting);
  EXPECT_EQ(setting->name, U"ξ");
}

// The last parameter varies fastest, as nested loops in the order of the settings.
TEST(SweepValues, TheProductRunsLikeNestedLoops) {
  const std::vector<SweepParameter> parameters = {{U"a", {1, 2}}, {U"b", {10, 20, 30}}};
  ASSERT_EQ(SweepPointCount(parameters), 6u);
  std::vector<std::vector<double>> points;
  // With three values of b, index 3 is the first point of the second round: 3 / 3 = 1 picks a = 2
  // and 3 % 3 = 0 picks b = 10.
  for (std::size_t i = 0; i < 6; ++i) points.push_back(SweepPointValues(parameters, i));
  EXPECT_EQ(points, (std::vector<std::vector<double>>{
                        {1, 10}, {1, 20}, {1, 30}, {2, 10}, {2, 20}, {2, 30}}));
  // Only the lengths matter: 5000 * 5000 is 25000000 points, and a product over the limit is
  // answered with 0.
  const std::vector<SweepParameter> huge = {{U"a", std::vector<double>(5000)},
                                            {U"b", std::vector<double>(5000)}};
  EXPECT_EQ(SweepPointCount(huge), 0u);  // beyond kMaxSweepPoints
}

TEST(SweepValues, ShardsSplitThePointsRoundRobin) {
  std::string error;
  const auto shard = ParseSweepShard("1/3", error);
  ASSERT_TRUE(shard);
  EXPECT_EQ(ShardPointCount(7, *shard), 2u);  // points 1 and 4
  // Position 1 within shard 1 of 3 is point 1 + 1 * 3 = 4.
  EXPECT_EQ(ShardPointIndex(*shard, 1), 4u);
  EXPECT_EQ(ShardPointCount(7, {0, 3}), 3u);  // 0, 3, 6
  // A shard may be empty: the single point 0 belongs to shard 0.
  EXPECT_EQ(ShardPointCount(1, {2, 3}), 0u);
  // Shards are numbered from 0, so 3/3 is already out of range.
  for (const char* bad : {"3/3", "1/0", "1", "a/2", "-1/2", "1/2/3"}) {
    EXPECT_FALSE(ParseSweepShard(bad, error)) << bad;
  }
  EXPECT_EQ(SweepValueText(0.1), "0.1");
  // Negative zero loses its sign in the text.
  EXPECT_EQ(SweepValueText(-0.0), "0");
  EXPECT_EQ(SweepValueText(1e-7), "1e-07");
}

}  // namespace
}  // namespace bromwich
