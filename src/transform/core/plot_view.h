#pragma once
// The view of a plot area: zoom about a point, zoom to a rectangle, pan, a vertical range that
// fits the data, and the grid of a zoomed view, all in plot units.

#include <span>
#include <string>

#include "transform/core/plot_picture.h"

namespace bromwich {

// The view made smaller by `factor` (< 1 zooms in) about the plot point (x, y), which keeps its
// place in the area.
PlotScale ZoomAbout(const PlotScale& view, double x, double y, double factor);
// The view of the rectangle between two plot points, in the view's orientation; the view itself
// when the rectangle has no width or height.
PlotScale ZoomToRectangle(const PlotScale& view, double x1, double y1, double x2, double y2);
// Whether a zoomed view stays within 10⁻⁶ … 10³ times the design's width and height: beyond,
// the grid and the pixels lose their meaning, and the wheel and the rectangle stop there.
bool WithinZoomRange(const PlotScale& view, const PlotScale& design);
// The view moved by (dx, dy) plot units.
PlotScale Pan(const PlotScale& view, double dx, double dy);
// The vertical range of the finite values ys (plot units) with a tenth of their span above and
// below (a constant: ±10 % of its magnitude, or ±1 for 0); the view itself without finite values.
PlotScale FitVertically(const PlotScale& view, std::span<const double> ys);

// The grid step for a span: 1, 2 or 5 times a power of ten, giving about five lines.
double ViewGridStep(double span);

// What the axes of the plot count.
struct ViewAxes {
  double xPerUnit = 1.0;  // axis value per plot unit in x (T/N for the result: time)
  double yPerUnit = 1.0;  // axis value per plot unit in y (1/resultScale: f)
};

// The grid of a zoomed view, in the number style of the design's grid: horizontal lines with
// their values at the left edge, vertical lines with their values on the zero line (at the lower
// edge when it is out of view), all in black (the fore colour afterwards). Every primitive is
// marked as grid.
void DrawViewGrid(PlotPicture& picture, const PlotScale& view, const ViewAxes& axes);

}  // namespace bromwich
