/*
 * Feeds values into a channel and checks the axis scale derived from them. ComputeChannelScale
 * takes the largest magnitude among the first count values and writes FullScale, GridStep and
 * GridCount back into the same channel. GetMaxValue is also tested alone for its fallback to 1,
 * and the last test covers the texts of axis numbers and of the cursor readout.
 */
#include "transform/core/plot_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace bromwich {
namespace {

TEST(PlotScale, NiceScaleTable) {
  // Step times count equals full in each row, and the sign of x is dropped. The leading digits
  // decide: 1.05 and 0.00105 both give 1.5 times their power of ten. A bare 1 takes the lowest
  // scale of its own decade, 1.5, while 1000 takes the top one of the decade below, 10 times 100.
  const struct {
    double x, full, step;
    int count;
  } cases[] = {
      {25.6, 30, 10, 3},
      {0.886, 1.0, 0.2, 5},
      {1.05, 1.5, 0.5, 3},
      {1.5, 2, 0.5, 4},
      {4, 5, 1, 5},
      {7.2, 8, 2, 4},
      {-3.5, 5, 1, 5},
      {1, 1.5, 0.5, 3},
      {2.05, 3, 1, 3},
      {5.5, 6, 2, 3},
      {9.05, 10, 2, 5},
      {9.5, 10, 2, 5},
      {1000, 1000, 200, 5},
      {0.00105, 0.0015, 0.0005, 3},
      {0.00123, 0.002, 0.0005, 4},
  };
  for (const auto& c : cases) {
    Channels channels{};
    channels[2].Values[0] = c.x;
    ComputeChannelScale(channels, 2, 1);
    EXPECT_NEAR(channels[2].FullScale, c.full, 1e-12 * c.full) << c.x;
    EXPECT_NEAR(channels[2].GridStep, c.step, 1e-12 * c.step) << c.x;
    EXPECT_EQ(channels[2].GridCount, c.count) << c.x;
  }
}

TEST(PlotScale, MaximaNearTheLargestDoubleKeepAFiniteScale) {
  const double largest = std::numeric_limits<double>::max();
  // A full scale of 2e308 with 4 steps, in the manner of the row for 1.5 above, would overflow.
  // Full is held at the largest double and the count at 3, which puts the last line at 1.5e308.
  const struct {
    double x, full, step;
    int count;
  } cases[] = {
      {1.7e308, largest, 0.5e308, 3},
      {-largest, largest, 0.5e308, 3},
      {1.05e308, 1.5e308, 0.5e308, 3},
  };
  for (const auto& c : cases) {
    Channels channels{};
    channels[1].Values[0] = c.x;
    channels[1].Values[1] = std::numeric_limits<double>::infinity();
    ComputeChannelScale(channels, 1, 2);
    EXPECT_NEAR(channels[1].FullScale, c.full, 1e-12 * c.full) << c.x;
    EXPECT_NEAR(channels[1].GridStep, c.step, 1e-12 * c.step) << c.x;
    EXPECT_EQ(channels[1].GridCount, c.count) << c.x;
    EXPECT_TRUE(std::isfinite(channels[1].GridCount * channels[1].GridStep));
  }
}

TEST(PlotScale, MaxValueOfNothingIsOne) {
  const std::vector<double> zeros(10, 0.0);
  EXPECT_EQ(GetMaxValue(zeros, 10), 1.0);
  EXPECT_EQ(GetMaxValue(zeros, 0), 1.0);
  EXPECT_EQ(GetMaxValue(std::vector<double>{1e-50}, 1), 1.0);  // 0 in single precision
  const std::vector<double> values{0.5, -3, 2, 9};
  EXPECT_EQ(GetMaxValue(values, 3), 3.0);  // only the first count values
  // A count above the size stops at the last value.
  EXPECT_EQ(GetMaxValue(values, 99), 9.0);
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(GetMaxValue(std::vector<double>{2, inf, -inf, std::nan("")}, 4), 2.0);
  Channels channels{};
  // Zeros alone count as a maximum of 1, so the channel gets the scale of the row for 1.
  ComputeChannelScale(channels, 0, 4096);
  EXPECT_EQ(channels[0].FullScale, 1.5);
  EXPECT_EQ(channels[0].GridStep, 0.5);
}

}  // namespace
}  // namespace bromwich

#include "transform/core/plot_text.h"

namespace bromwich {
namespace {

TEST(PlotText, AxisNumbersAndReadout) {
  EXPECT_EQ(PlotLabelText(0.5), " .5 ");
  EXPECT_EQ(PlotLabelText(-0.2), "-.2 ");
  EXPECT_EQ(PlotLabelText(0), " 0 ");
  EXPECT_EQ(PlotLabelText(2.5), " 2.5 ");
  const CursorReadout r = CursorReadoutText(128, 0.5, 5, 256, 1.0);
  EXPECT_EQ(r.t, "t= 2.5");
  EXPECT_EQ(r.y, "y= 0.5");
  // t is 1 * 5 / 256 = 0.01953125 and y is -0.1234567 / 0.5, both shown with six decimals. The
  // readout keeps the zero before the point that axis labels drop.
  const CursorReadout s = CursorReadoutText(1, -0.1234567, 5, 256, 0.5);
  EXPECT_EQ(s.t, "t= 0.019531");
  EXPECT_EQ(s.y, "y= -0.246913");
}

}  // namespace
}  // namespace bromwich
