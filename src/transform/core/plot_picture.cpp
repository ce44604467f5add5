/*
 * Records drawing calls as primitives in plot units and converts between those units and pixels.
 * Line width, grid flag, fore colour and text position are state of the picture: a primitive
 * copies what applies to it when it is added, so later changes leave it as it was.
 */
#include "transform/core/plot_picture.h"

#include <cmath>

namespace bromwich {

// For N = 1000 the area runs from x = -100 to 1100 and from y = 1.1 at the top down to -1.1.
PlotScale TransformPlotScale(int n) { return {-0.1 * n, 1.1, 1.2 * n, -2.2}; }

PixelPoint PlotToPixel(const PlotScale& scale, double x, double y, double widthPx,
                       double heightPx) {
  // With the scale for N = 1000 and 600 pixels of width, x = 0 lands at 100 * 600 / 1200 = 50. The
  // negative height turns upward plot units into downward pixels.
  return {(x - scale.left) * widthPx / scale.width, (y - scale.top) * heightPx / scale.height};
}

PixelPoint PixelToPlot(const PlotScale& scale, double px, double py, double widthPx,
                       double heightPx) {
  return {scale.left + px * scale.width / widthPx, scale.top + py * scale.height / heightPx};
}

// Line width, fore colour and grid flag survive a clear.
void PlotPicture::Clear() {
  primitives_.clear();
  ++clears_;
  textX_ = textY_ = 0.0;
  textLine_ = 0;
}

void PlotPicture::Circle(double x, double y, double radius, PlotColor color) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius)) return;
  PlotPrimitive p;
  p.kind = PrimitiveKind::Circle;
  p.x = x;
  p.y = y;
  p.radius = radius;
  p.color = color;
  p.lineWidth = lineWidth_;
  p.grid = grid_;
  primitives_.push_back(std::move(p));
}

void PlotPicture::Line(double x1, double y1, double x2, double y2, PlotColor color) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return;
  }
  PlotPrimitive p;
  p.kind = PrimitiveKind::Line;
  p.x = x1;
  p.y = y1;
  p.x2 = x2;
  p.y2 = y2;
  p.color = color;
  p.lineWidth = lineWidth_;
  p.grid = grid_;
  primitives_.push_back(std::move(p));
}

void PlotPicture::SetPoint(double x, double y) {
  // A rejected point leaves the old position and line count, so the next Print continues below the
  // earlier text.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  textX_ = x;
  textY_ = y;
  textLine_ = 0;
}

void PlotPicture::Print(std::string text) {
  PlotPrimitive p;
  p.kind = PrimitiveKind::Label;
  p.x = textX_;
  p.y = textY_;
  p.color = foreColor_;
  // Consecutive prints share one position and get the line numbers 0, 1, 2 until SetPoint or Clear
  // starts again at 0.
  p.textLine = textLine_++;
  p.grid = grid_;
  p.text = std::move(text);
  primitives_.push_back(std::move(p));
}

}  // namespace bromwich
