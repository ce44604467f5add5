/*
 * Turns channel values into circles, lines and labels of a PlotPicture, with the point index as x
 * and the scaled value as y. The two point plots ask the gate before every index and report
 * whether they got to the end; the check curve and the grid run through without it. FullScale,
 * GridStep and GridCount have to be set beforehand, as ComputeChannelScale does.
 */
#include "transform/core/plot_drawing.h"

#include <algorithm>
#include <cmath>

#include "transform/core/plot_text.h"

namespace bromwich {

namespace {

// Clamping comes before the cast, since a negative count would become a huge unsigned number.
std::size_t PointCount(int count) {
  return static_cast<std::size_t>(std::clamp(count, 0, kChannelLength - 1));
}

}  // namespace

PlotEnd DrawSampleDataPoints(PlotPicture& picture, const Channels& channels, int count,
                             double radius, PlotColor real, PlotColor imaginary,
                             const PlotPointGate& gate) {
  // Each part has its own scale: with a FullScale of 2 the value 1.5 is drawn at 0.75.
  const double sRe = 1 / channels[0].FullScale;
  const double sIm = 1 / channels[1].FullScale;
  const std::size_t n = PointCount(count);
  for (std::size_t i = 0; i < n; ++i) {
    // Asked once for both circles, so an interrupted plot still has the two parts of every point
    // it shows.
    if (!gate()) return PlotEnd::Interrupted;
    const double x = static_cast<double>(i);
    picture.Circle(x, sRe * channels[0].Values[i], radius, real);
    picture.Circle(x, sIm * channels[1].Values[i], radius, imaginary);
  }
  return PlotEnd::Completed;
}

void DrawCheckCurve(PlotPicture& picture, std::span<const double> check, int count, PlotColor color,
                    double resultScale) {
  // With count 5 and four check values last is 4: the lines run from 1 to 2, 2 to 3 and 3 to 4 and
  // read check[0] to check[3].
  const int last = std::min(count - 1, static_cast<int>(check.size()));
  for (int n = 1; n < last; ++n) {
    const double a = check[static_cast<std::size_t>(n - 1)];
    const double b = check[static_cast<std::size_t>(n)];
    // One missing value drops the line on either side of it.
    if (!std::isfinite(a) || !std::isfinite(b)) continue;
    picture.Line(n, resultScale * a, n + 1, resultScale * b, color);
  }
}

PlotEnd DrawResultPoints(PlotPicture& picture, const Channels& channels, int count, double radius,
                         PlotColor color, double resultScale, const PlotPointGate& gate) {
  picture.SetLineWidth(2);
  PlotEnd end = PlotEnd::Completed;
  const std::size_t n = PointCount(count);
  for (std::size_t i = 0; i < n; ++i) {
    if (!gate()) {
      end = PlotEnd::Interrupted;
      // Leaves the loop instead of returning, so that the line width is reset below.
      break;
    }
    picture.Circle(static_cast<double>(i), resultScale * channels[2].Values[i], radius, color);
  }
  picture.SetLineWidth(1);
  return end;
}

void DrawResultGrid(PlotPicture& picture, const ChannelRecord& result, int n, double tend,
                    double resultScale, double scaleWidth) {
  picture.SetDrawingGrid(true);
  const auto gridLine = [&](double y) {
    picture.SetPoint(-0.05 * scaleWidth, y * resultScale);
    picture.Print(PlotLabelText(y));
    picture.Line(0, y * resultScale, n, y * resultScale, kPlotBlack);
  };
  for (int k = 0; k <= result.GridCount; ++k) {
    const double y = k * result.GridStep;
    gridLine(y);
    gridLine(-y);
  }
  for (int k = 0; k <= 5; ++k) {
    // The product is divided as a double, so n need not be a multiple of 5. For n = 1000, tend =
    // 10 and k = 2 the line stands at x = 400 with the label 4.
    const double x = static_cast<double>(n * k) / 5;
    picture.SetPoint(x, 0);
    picture.Print(PlotLabelText(tend * x / n));
    picture.Line(x, result.FullScale * resultScale, x, -resultScale * result.FullScale, kPlotBlack);
  }
  picture.SetDrawingGrid(false);
}

}  // namespace bromwich
