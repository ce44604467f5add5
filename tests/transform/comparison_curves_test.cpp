/*
 * Exercises the curves laid over a computed result, from bookkeeping to drawing and numeric
 * comparison. A curve stores its points in time units, so one kept from another run can be
 * rescaled to the current axis or interpolated at the current sample times. The reference is a
 * single replaceable entry in the same list, and the last test checks how its values are computed
 * from an expression.
 */
#include "transform/core/comparison_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "transform/core/reference_function.h"

namespace bromwich {
namespace {

TEST(ComparisonCurves, AddKeepsPointsInTimeUnitsAndColoursSurviveARemoval) {
  ComparisonCurves curves;
  const std::vector<double> t = {0, 1, 2}, f = {1, 2};  // the shorter length counts
  EXPECT_EQ(curves.Add("a", t, f), 0u);
  EXPECT_EQ(curves.Add("b", t, t), 1u);
  EXPECT_EQ(curves.Add("c", t, t), 2u);
  EXPECT_EQ(curves[0].t.size(), 2u);
  const PlotColor third = curves[2].color;
  EXPECT_NE(curves[0].color, curves[1].color);
  curves.Remove(1);
  curves.Remove(7);  // out of range: nothing
  ASSERT_EQ(curves.Size(), 2u);
  EXPECT_EQ(curves[1].name, "c");
  EXPECT_EQ(curves[1].color, third);
  // Two curves are left here, so a colour picked by the list's length would repeat the one "c"
  // received as the third curve. The new colour must avoid the one still in use.
  EXPECT_NE(curves.Add("d", t, t), 0u);
  EXPECT_NE(curves[2].color, third);
}

TEST(ComparisonCurves, OneReferenceReplacedInPlaceWithItsColour) {
  ComparisonCurves curves;
  const std::vector<double> t = {0, 1};
  curves.Add("kept", t, t);
  EXPECT_FALSE(curves.Reference());
  const std::size_t k = curves.SetReference("exp(-t)", t, t);
  const PlotColor color = curves[k].color;
  // The replacement has three points where the old reference had two, which shows that the points
  // are exchanged and not appended, while index and colour stay.
  EXPECT_EQ(
      curves.SetReference("sin(t)", std::vector<double>{0, 1, 2}, std::vector<double>{0, 1, 2}), k);
  EXPECT_EQ(curves.Size(), 2u);
  EXPECT_EQ(curves[k].name, "sin(t)");
  EXPECT_EQ(curves[k].t.size(), 3u);
  EXPECT_EQ(curves[k].color, color);
  EXPECT_TRUE(curves[k].reference);
}

TEST(ComparisonCurves, LegendNamesTheParametersAndTheProgram) {
  TransformParams p;
  p.WordNumber = 512;
  p.Tend = 10;
  p.Ganma = 2.5;
  EXPECT_EQ(KeptCurveName(p, "step.txt"), "N=512 T=10 γ0=2.5 H step.txt");
  p.Haning = false;
  EXPECT_EQ(KeptCurveName(p, ""), "N=512 T=10 γ0=2.5");
}

// A curve kept at N = 4, T = 2 lands at x = t·N/T of the plot it is drawn on (here N = 8, T = 4).
TEST(ComparisonCurves, DrawnOntoTheCurrentAxis) {
  ComparisonCurves curves;
  curves.Add("a", std::vector<double>{0, 0.5, 1, 1.5}, std::vector<double>{1, 2, NAN, 4});
  PlotPicture picture;
  // With N/T = 2, the point t = 0.5, f = 2 lands at x = 1, y = 2·0.5 = 1. The point at t = 1.5 has
  // no neighbour after the gap, so it draws nothing.
  DrawComparisonCurves(picture, curves, 8, 4, 0.5);
  ASSERT_EQ(picture.Primitives().size(), 1u);  // broken at the missing value
  const PlotPrimitive& line = picture.Primitives()[0];
  EXPECT_DOUBLE_EQ(line.x, 0);
  EXPECT_DOUBLE_EQ(line.x2, 1);
  EXPECT_DOUBLE_EQ(line.y, 0.5);
  EXPECT_DOUBLE_EQ(line.y2, 1);
  EXPECT_EQ(line.lineWidth, 2);
  EXPECT_EQ(picture.LineWidth(), 1);
}

TEST(ComparisonCurves, LargestDifferenceInterpolatesWithinTheCurvesSpan) {
  TransformParams p;
  p.WordNumber = 4;
  p.Tend = 4;  // tₙ = 0, 1, 2, 3
  Channels channels{};
  channels[2].Values = {};
  for (int n = 0; n < 4; ++n) channels[2].Values[static_cast<std::size_t>(n)] = n;
  ComparisonCurve curve;
  curve.t = {0.5, 2.5};  // g = 1 … 3: at t = 1 g = 1.5, at t = 2 g = 2.5
  curve.f = {1, 3};
  const auto d = LargestDifferenceTo(p, channels, curve);
  ASSERT_TRUE(d);
  // The samples at t = 0 and t = 3 lie outside the curve and are skipped. Those at 1 and 2 both
  // differ by 0.5, and the earlier one is reported.
  EXPECT_DOUBLE_EQ(d->difference, 0.5);
  EXPECT_DOUBLE_EQ(d->t, 1);
  curve.t = {10, 11};
  EXPECT_FALSE(LargestDifferenceTo(p, channels, curve));
}

TEST(ReferenceFunction, EvaluatedOnAnInterpreterOfItsOwn) {
  const std::vector<double> t = {0, 0.5, 2};
  const ReferenceValues v = EvaluateReference("exp(-t)", t);
  EXPECT_EQ(v.failures, 0u);
  for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(v.f[i], std::exp(-t[i]), 1e-15);
  // Where the expression fails, the value is missing; an unknown name fails everywhere.
  const ReferenceValues log = EvaluateReference("log(t)", t);
  EXPECT_EQ(log.failures, 1u);
  EXPECT_TRUE(std::isnan(log.f[0]));
  EXPECT_NEAR(log.f[2], std::log(2.0), 1e-15);
  EXPECT_EQ(EvaluateReference("exp(-u)", t).failures, 3u);
  // An expression that does not parse is counted once for each of the three times, like an unknown
  // name, and does not throw.
  EXPECT_EQ(EvaluateReference("(t", t).failures, 3u);
}

}  // namespace
}  // namespace bromwich
