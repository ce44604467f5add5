#pragma once
// What a plot area has drawn, kept as a list of primitives in plot units, so that a window can
// paint it at any size. Drawing accumulates until Clear.

#include <cstdint>
#include <string>
#include <vector>

namespace bromwich {

struct PlotColor {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const PlotColor&, const PlotColor&) = default;
};

inline constexpr PlotColor kPlotRed{255, 0, 0};
inline constexpr PlotColor kPlotGreen{0, 255, 0};
inline constexpr PlotColor kPlotBlue{0, 0, 255};
inline constexpr PlotColor kPlotBlack{0, 0, 0};

// The user coordinate system of a plot area: x = left at the left edge over `width`, y = top
// at the top edge over `height` (negative: upwards positive).
struct PlotScale {
  double left = 0.0, top = 0.0, width = 1.0, height = 1.0;
};

// The horizontal scale for N points: x from −0.1·N over 1.2·N; y from +1.1 over −2.2.
PlotScale TransformPlotScale(int n);

struct PixelPoint {
  double x = 0.0, y = 0.0;
};

// Plot units to pixels of an area widthPx × heightPx and back.
PixelPoint PlotToPixel(const PlotScale& scale, double x, double y, double widthPx, double heightPx);
PixelPoint PixelToPlot(const PlotScale& scale, double px, double py, double widthPx,
                       double heightPx);

enum class PrimitiveKind { Circle, Line, Label };

struct PlotPrimitive {
  PrimitiveKind kind = PrimitiveKind::Circle;
  double x = 0.0, y = 0.0;    // circle centre, line start, text position (top left)
  double x2 = 0.0, y2 = 0.0;  // line end
  double radius = 0.0;        // circle radius in x units
  PlotColor color;
  int lineWidth = 1;  // pixels
  int textLine = 0;   // text lines below the position (each print ends its line)
  std::string text;   // UTF-8
  bool grid = false;  // part of a grid (a zoomed view draws a grid of its own instead)
};

class PlotPicture {
 public:
  void Clear();
  void SetLineWidth(int width) { lineWidth_ = width; }
  int LineWidth() const { return lineWidth_; }
  void SetForeColor(PlotColor color) { foreColor_ = color; }
  // Primitives drawn from now on are marked as grid.
  void SetDrawingGrid(bool on) { grid_ = on; }
  bool DrawingGrid() const { return grid_; }

  // Primitives with a coordinate that is not finite are skipped, as a failing drawing step.
  void Circle(double x, double y, double radius, PlotColor color);
  void Line(double x1, double y1, double x2, double y2, PlotColor color);
  // An invisible point: only moves the text position.
  void SetPoint(double x, double y);
  // Prints text at the text position in the fore colour and ends the text line.
  void Print(std::string text);

  const std::vector<PlotPrimitive>& Primitives() const { return primitives_; }
  // Counts the clears, so a painter knows when what it cached is gone.
  std::uint64_t ClearCount() const { return clears_; }

 private:
  std::vector<PlotPrimitive> primitives_;
  std::uint64_t clears_ = 0;
  int lineWidth_ = 1;
  bool grid_ = false;
  PlotColor foreColor_ = kPlotBlack;
  double textX_ = 0.0, textY_ = 0.0;
  int textLine_ = 0;
};

}  // namespace bromwich
