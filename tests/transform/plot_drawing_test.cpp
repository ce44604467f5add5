/*
 * Drives the plot drawing, readout and form helper functions and reads their effects back. Drawing
 * calls append primitives to a PlotPicture in call order, so the tests find a circle, line or
 * label by its position in that list. The fixture fills one channel and computes its scale before
 * each of its tests, because the grid is drawn from those scale fields. The later tests mostly
 * compare plain return values.
 */
#include "transform/core/plot_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "transform/core/form_helpers.h"
#include "transform/core/plot_readout.h"
#include "transform/core/plot_scale.h"

namespace bromwich {
namespace {

std::vector<std::string> Texts(const PlotPicture& picture) {
  std::vector<std::string> texts;
  for (const auto& p : picture.Primitives()) {
    if (p.kind == PrimitiveKind::Label) texts.push_back(p.text);
  }
  return texts;
}

long CountOf(const PlotPicture& picture, PrimitiveKind kind) {
  const auto& all = picture.Primitives();
  return std::count_if(all.begin(), all.end(), [&](const auto& p) { return p.kind == kind; });
}

class ResultPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The values fall in a straight line from 0.8 at n = 0 to 0.003125 at n = 255. The first is
    // the largest, so scanning only 205 of them still finds 0.8.
    for (int n = 0; n < 256; ++n) channels[2].Values[static_cast<std::size_t>(n)] = 0.8 - n / 320.0;
    ComputeChannelScale(channels, 2, 205);  // max 0.8: full scale 1, step 0.2, 5 lines
  }
  Channels channels{};
  PlotPicture picture;
};

TEST_F(ResultPlot, PointsWithWidthTwoThenGridLabelledInTimeAndValue) {
  const double scale = 1 / channels[2].FullScale;
  ASSERT_EQ(DrawResultPoints(picture, channels, 256, 0.512, kPlotRed, scale, [] { return true; }),
            PlotEnd::Completed);
  EXPECT_EQ(picture.LineWidth(), 1);
  DrawResultGrid(picture, channels[2], 256, 5, scale, 1.2 * 256);
  EXPECT_EQ(CountOf(picture, PrimitiveKind::Circle), 256);
  const auto& first = picture.Primitives().front();
  EXPECT_EQ(first.lineWidth, 2);
  EXPECT_EQ(first.color, kPlotRed);
  EXPECT_DOUBLE_EQ(first.y, 0.8);
  // 6 horizontal values twice (the zero line too) and 6 vertical lines.
  EXPECT_EQ(CountOf(picture, PrimitiveKind::Line), 12 + 6);
  // Horizontal values go outwards in steps of 0.2, each as a plus and minus pair. The time labels
  // follow: 256 points over T = 5 give 0 to 5.
  const std::vector<std::string> expected = {" 0 ",  " 0 ",  " .2 ", "-.2 ", " .4 ", "-.4 ",
                                             " .6 ", "-.6 ", " .8 ", "-.8 ", " 1 ",  "-1 ",
                                             " 0 ",  " 1 ",  " 2 ",  " 3 ",  " 4 ",  " 5 "};
  EXPECT_EQ(Texts(picture), expected);
  const auto& last = picture.Primitives().back();  // the line at x = N from +1 to −1
  EXPECT_EQ(last.kind, PrimitiveKind::Line);
  EXPECT_DOUBLE_EQ(last.x, 256);
  EXPECT_DOUBLE_EQ(last.y, 1);
  EXPECT_DOUBLE_EQ(last.y2, -1);
  // The circles fill indexes 0 to 255, so 256 is the first thing the grid drew. It lies 0.05 of
  // the width 307.2 left of the axis, at x = -15.36.
  const auto& yLabel = picture.Primitives()[256];
  EXPECT_DOUBLE_EQ(yLabel.x, -0.05 * 1.2 * 256);
}

TEST_F(ResultPlot, GateEndsThePlotBeforeThePointAndRestoresTheWidth) {
  int asked = 0;
  EXPECT_EQ(
      DrawResultPoints(picture, channels, 256, 0.5, kPlotRed, 1, [&] { return ++asked <= 10; }),
      PlotEnd::Interrupted);
  EXPECT_EQ(asked, 11);
  EXPECT_EQ(CountOf(picture, PrimitiveKind::Circle), 10);
  EXPECT_EQ(picture.LineWidth(), 1);
}

TEST(SampleDataPlot, BothPartsScaledByTheirFullScaleAndNonFiniteStepsSkipped) {
  Channels channels{};
  channels[0].Values[0] = 25.6;
  channels[1].Values[1] = -10;
  channels[0].FullScale = 30;
  channels[1].FullScale = 0;  // a failing drawing step is skipped, the plot goes on
  PlotPicture picture;
  // Dividing by the full scale 0 turns the imaginary values 0 and -10 into NaN and minus infinity.
  // No circle is stored for them, and the outcome is still Completed.
  EXPECT_EQ(
      DrawSampleDataPoints(picture, channels, 3, 0.5, kPlotGreen, kPlotBlue, [] { return true; }),
      PlotEnd::Completed);
  ASSERT_EQ(picture.Primitives().size(), 3u);  // the real parts; every imaginary one is not finite
  EXPECT_DOUBLE_EQ(picture.Primitives()[0].y, 25.6 / 30);
  EXPECT_EQ(picture.Primitives()[0].color, kPlotGreen);
}

TEST(PlotPicture, ClearForgetsAndCountsAndScaleMapsBothWays) {
  PlotPicture picture;
  picture.Circle(1, 1, 1, kPlotBlack);
  picture.Clear();
  EXPECT_TRUE(picture.Primitives().empty());
  EXPECT_EQ(picture.ClearCount(), 1u);
  const PlotScale s = TransformPlotScale(4096);
  EXPECT_DOUBLE_EQ(s.left, -409.6);
  EXPECT_DOUBLE_EQ(s.left + s.width, 4505.6);
  // x = 0 lies 409.6 into a width of 4915.2, a twelfth, which is pixel 100 of 1200. The top edge
  // 1.1 is pixel row 0.
  const PixelPoint p = PlotToPixel(s, 0, 1.1, 1200, 500);
  EXPECT_NEAR(p.x, 100, 1e-9);
  EXPECT_NEAR(p.y, 0, 1e-9);
  const PixelPoint back = PixelToPlot(s, 600, 250, 1200, 500);
  EXPECT_NEAR(back.x, 2048, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-12);
}

TEST(FloatLabel, TextAndPlaceBesideThePointer) {
  EXPECT_EQ(FloatLabelText({"t= 2.5", "y= .1"}), "t= 2.5\r\ny= .1");
  const PlotScale s = TransformPlotScale(256);
  const LabelPlace inside = FloatLabelPlace(100, 0, 0.2, 40, s);
  EXPECT_DOUBLE_EQ(inside.top, 0.3);
  EXPECT_DOUBLE_EQ(inside.left, 100);
  const LabelPlace corner = FloatLabelPlace(270, 1.0, 0.2, 40, s);  // top edge 1.1, right 281.6
  // Placed as before, the label would reach up to 1.3 and right to 310, past both edges. It goes
  // below the pointer by its height 0.2 and left by 28, which is 0.7 of its width.
  EXPECT_DOUBLE_EQ(corner.top, 0.8);
  EXPECT_DOUBLE_EQ(corner.left, 270 - 28);
}

TEST(FormHelpers, PlacementNamesAndCaptions) {
  EXPECT_EQ(Midposition(100, 8000, 3000), 2600);
  EXPECT_EQ(StripExtension(U"abc.Prg"), U"abc");
  EXPECT_EQ(StripExtension(U"a.Pr"), U"a.Pr");
  int pos = 1;
  // Positions count from 1, so skipping two blanks leaves pos at 3, on the x.
  EXPECT_TRUE(SkipBlanks(U"  x", pos));
  EXPECT_EQ(pos, 3);
  pos = 1;
  EXPECT_FALSE(SkipBlanks(U"   ", pos));
  TransformParams params;
  // The captions are taken as N, T and Ganma in this order, and the one that is no number gives 0.
  ReadParameterCaptions({U"4096", U"2.5", U"x"}, params);
  EXPECT_EQ(params.WordNumber, 4096);
  EXPECT_EQ(params.Tend, 2.5);
  EXPECT_EQ(params.Ganma, 0.0);
  // WordNumber has 16 bits, so 32767 is the largest value it can hold.
  EXPECT_FALSE(CaptionWordNumber(U"40000").has_value());
}

}  // namespace
}  // namespace bromwich
