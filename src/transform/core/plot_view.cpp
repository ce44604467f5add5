/*
 * Computes new views from old ones and draws the grid that suits a view. The view functions change
 * nothing in place; they return a PlotScale, and those that zoom or fit hand back the given view
 * when the input allows no usable one. Width and height carry the direction of their axis in their
 * sign, which these functions keep. DrawViewGrid sorts the edges first and takes its line spacing
 * from ViewGridStep.
 */
#include "transform/core/plot_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "transform/core/plot_text.h"

namespace bromwich {

PlotScale ZoomAbout(const PlotScale& view, double x, double y, double factor) {
  // Written as a negated comparison so that NaN is refused together with zero and negative
  // factors.
  if (!(factor > 0) || !std::isfinite(factor)) return view;
  PlotScale s;
  s.width = view.width * factor;
  s.height = view.height * factor;
  // Scaling the distance from x to the left edge keeps the point's relative place: with left 0,
  // width 10, x = 4 and factor 0.5 the new left is 2 and the width 5, and x is still at 0.4 of the
  // width.
  s.left = x - (x - view.left) * factor;
  s.top = y - (y - view.top) * factor;
  return s;
}

PlotScale ZoomToRectangle(const PlotScale& view, double x1, double y1, double x2, double y2) {
  const double w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return view;
  PlotScale s;
  // The corners may come in either order; the signs come from the view, and left and top become
  // the corner where that direction starts.
  s.width = std::copysign(w, view.width);
  s.height = std::copysign(h, view.height);
  s.left = view.width > 0 ? std::min(x1, x2) : std::max(x1, x2);
  s.top = view.height > 0 ? std::min(y1, y2) : std::max(y1, y2);
  return s;
}

bool WithinZoomRange(const PlotScale& view, const PlotScale& design) {
  const auto within = [](double part, double whole) {
    const double ratio = std::fabs(part / whole);
    // A NaN ratio fails both comparisons and counts as out of range.
    return ratio >= 1e-6 && ratio <= 1e3;
  };
  return within(view.width, design.width) && within(view.height, design.height);
}

PlotScale Pan(const PlotScale& view, double dx, double dy) {
  PlotScale s = view;
  s.left += dx;
  s.top += dy;
  return s;
}

PlotScale FitVertically(const PlotScale& view, std::span<const double> ys) {
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (double y : ys) {
    if (!std::isfinite(y)) continue;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  // Still infinity above minus infinity when no finite value was seen.
  if (low > high) return view;
  double margin = (high - low) / 10;
  // Equal values have no span, and a height of 0 would make PlotToPixel divide by zero. A constant
  // 4 gets the margin 0.4 and so the range 3.6 to 4.4.
  if (!(margin > 0)) margin = low == 0 ? 1.0 : std::fabs(low) / 10;
  low -= margin;
  high += margin;
  PlotScale s = view;
  s.top = view.height < 0 ? high : low;
  s.height = std::copysign(high - low, view.height);
  return s;
}

double ViewGridStep(double span) {
  const double raw = std::fabs(span) / 5;
  if (!(raw > 0) || !std::isfinite(raw)) return 1.0;
  const double unit = std::pow(10.0, std::floor(std::log10(raw)));
  const double m = raw / unit;
  // A span of 2.2 gives raw = 0.44, unit = 0.1 and m = 4.4, so the step is 0.5; the range -1.1 to
  // 1.1 then holds the five lines -1, -0.5, 0, 0.5 and 1.
  return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * unit;
}

void DrawViewGrid(PlotPicture& picture, const PlotScale& view, const ViewAxes& axes) {
  const double left = std::min(view.left, view.left + view.width);
  const double right = std::max(view.left, view.left + view.width);
  const double bottom = std::min(view.top, view.top + view.height);
  const double top = std::max(view.top, view.top + view.height);
  const bool wasGrid = picture.DrawingGrid();
  picture.SetDrawingGrid(true);
  picture.SetForeColor(kPlotBlack);
  // Values on an axis: k·step for the k whose lines lie in [from, to] (in axis units).
  const auto lines = [](double from, double to, double step, auto&& draw) {
    // A line on the edge counts, also where rounding puts the edge just inside it.
    const double first = std::ceil(from / step - 1e-9);
    // In doubles 0.3 / 0.1 comes out just under 3, and floor without the tolerance would lose the
    // line at 0.3.
    const double last = std::floor(to / step + 1e-9);
    // The second condition stops after 101 lines, however small the step is against the range.
    for (double k = first; k <= last && k - first <= 100; ++k) {
      draw(k == 0 ? 0.0 : k * step);  // no "-0"
    }
  };
  const double yStep = ViewGridStep((top - bottom) * axes.yPerUnit);
  // A negative yPerUnit swaps the two ends, so they are sorted again in axis units.
  const double yFrom = std::min(bottom * axes.yPerUnit, top * axes.yPerUnit);
  const double yTo = std::max(bottom * axes.yPerUnit, top * axes.yPerUnit);
  lines(yFrom, yTo, yStep, [&](double value) {
    const double y = value / axes.yPerUnit;
    picture.SetPoint(left + 0.01 * (right - left), y);
    picture.Print(PlotLabelText(value));
    picture.Line(left, y, right, y, kPlotBlack);
  });
  // The time numbers on the zero line, kept a text line above the lower edge.
  const double labelY = std::clamp(0.0, bottom + 0.06 * (top - bottom), top);
  // The step is chosen in axis units, so that the labels are round numbers; the callback divides
  // back to plot units.
  const double xStep = ViewGridStep((right - left) * axes.xPerUnit);
  lines(left * axes.xPerUnit, right * axes.xPerUnit, xStep, [&](double value) {
    const double x = value / axes.xPerUnit;
    picture.SetPoint(x, labelY);
    picture.Print(PlotLabelText(value));
    picture.Line(x, bottom, x, top, kPlotBlack);
  });
  // Restores the flag found on entry, so a caller that was already drawing a grid stays in that
  // mode.
  picture.SetDrawingGrid(wasGrid);
}

}  // namespace bromwich
