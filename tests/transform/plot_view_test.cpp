/*
 * Checks the functions that turn one visible plot area into another, and the grid drawn for such
 * an area. A PlotScale holds left, top, width and a negative height, because y falls from the top
 * edge downwards. Zooming, panning and fitting return a new scale, which the tests compare with
 * the shared constant kDesign.
 */
#include "transform/core/plot_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace bromwich {
namespace {

const PlotScale kDesign = TransformPlotScale(256);  // x −25.6 over 307.2, y 1.1 over −2.2

TEST(PlotView, ZoomAboutKeepsThePointInItsPlaceAndZoomsBackExactly) {
  const PlotScale in = ZoomAbout(kDesign, 64, 0.5, 0.5);
  EXPECT_DOUBLE_EQ(in.width, 153.6);
  EXPECT_DOUBLE_EQ(in.height, -1.1);
  const PixelPoint before = PlotToPixel(kDesign, 64, 0.5, 600, 400);
  // x = 64 lies 89.6 into 307.2 before and 44.8 into 153.6 after, so both give pixel 175 of 600.
  const PixelPoint after = PlotToPixel(in, 64, 0.5, 600, 400);
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
  const PlotScale out = ZoomAbout(in, 64, 0.5, 2);
  EXPECT_NEAR(out.left, kDesign.left, 1e-12);
  EXPECT_NEAR(out.top, kDesign.top, 1e-12);
  EXPECT_EQ(ZoomAbout(kDesign, 1, 1, 0).width, kDesign.width);  // a factor ≤ 0 does nothing
}

TEST(PlotView, RectangleKeepsTheOrientationAndRefusesAnEmptyOne) {
  // Dragged from lower right to upper left: y still runs upwards.
  const PlotScale r = ZoomToRectangle(kDesign, 100, -0.2, 20, 0.6);
  EXPECT_DOUBLE_EQ(r.left, 20);
  EXPECT_DOUBLE_EQ(r.width, 80);
  EXPECT_DOUBLE_EQ(r.top, 0.6);
  EXPECT_NEAR(r.height, -0.8, 1e-15);
  // Both x are 10, so the rectangle has no width and the old scale comes back, although the height
  // would be 1.
  EXPECT_DOUBLE_EQ(ZoomToRectangle(kDesign, 10, 0, 10, 1).width, kDesign.width);
  const PlotScale moved = Pan(kDesign, 5, -0.1);
  EXPECT_DOUBLE_EQ(moved.left, kDesign.left + 5);
  EXPECT_DOUBLE_EQ(moved.top, 1.0);
}

TEST(PlotView, ZoomStopsAtAMillionthAndAThousandfold) {
  const struct {
    double factor;
    bool within;
  } cases[] = {{1, true}, {1e-6, true}, {0.5e-6, false}, {1e3, true}, {2e3, false}};
  for (const auto& c : cases) {
    // ZoomAbout sets no limit itself; a caller has to ask WithinZoomRange about the scale it got.
    // Both limits belong to the range.
    EXPECT_EQ(WithinZoomRange(ZoomAbout(kDesign, 0, 0, c.factor), kDesign), c.within) << c.factor;
  }
  PlotScale flat = kDesign;
  flat.height = -1e-9;  // wide enough, far too flat
  EXPECT_FALSE(WithinZoomRange(flat, kDesign));
}

TEST(PlotView, FitVerticallySpansTheFiniteValuesWithAMargin) {
  const PlotScale fit = FitVertically(kDesign, std::vector<double>{0.2, NAN, 0.8, 0.5});
  // The span 0.6 gets a tenth added at each end: 0.8 + 0.06 = 0.86 and 0.6 + 0.12 = 0.72.
  EXPECT_NEAR(fit.top, 0.86, 1e-12);
  EXPECT_NEAR(fit.height, -0.72, 1e-12);
  EXPECT_DOUBLE_EQ(fit.left, kDesign.left);
  const PlotScale flat = FitVertically(kDesign, std::vector<double>{0, 0});
  // Equal values have no span to take a tenth of, so 1 is added on both sides.
  EXPECT_DOUBLE_EQ(flat.top, 1);
  EXPECT_DOUBLE_EQ(flat.height, -2);
  EXPECT_DOUBLE_EQ(FitVertically(kDesign, std::vector<double>{NAN}).top, kDesign.top);
}

TEST(PlotView, GridStepsAreOneTwoOrFiveTimesAPowerOfTen) {
  // The spans above 0 are divided into 4 to 6 steps here, for example 2.2 / 0.5 = 4.4. A span of 0
  // falls back to 1.
  const struct {
    double span, step;
  } cases[] = {{5, 1}, {10, 2}, {2.2, 0.5}, {0.05, 0.01}, {30, 5}, {4000, 1000}, {0, 1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ViewGridStep(c.span), c.step) << c.span;
}

TEST(PlotView, ViewGridIsInTheAxesUnitsAndMarkedAsGrid) {
  // The result plot of N = 256, T = 5 zoomed to x 0 … 51.2 (t 0 … 1), y −0.2 … 0.8 (scale 1).
  PlotPicture picture;
  // The second pair converts plot units to axis units: 51.2 * 5 / 256 = 1, so both axes span 1 and
  // get a step of 0.2.
  DrawViewGrid(picture, {0, 0.8, 51.2, -1.0}, {5.0 / 256, 1.0});
  std::vector<std::string> labels;
  for (const PlotPrimitive& p : picture.Primitives()) {
    EXPECT_TRUE(p.grid);
    if (p.kind == PrimitiveKind::Label) labels.push_back(p.text);
  }
  const std::vector<std::string> expected = {"-.2 ", " 0 ",  " .2 ", " .4 ", " .6 ", " .8 ",
                                             " 0 ",  " .2 ", " .4 ", " .6 ", " .8 ", " 1 "};
  EXPECT_EQ(labels, expected);
  // The grid mark has to be off again, or primitives drawn later would count as grid too.
  EXPECT_FALSE(picture.DrawingGrid());
}

}  // namespace
}  // namespace bromwich
