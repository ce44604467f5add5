#pragma once
// The plot area Scrn: paints a PlotPicture in its user coordinates at the widget's real size
// (crisp after a resize and on high-DPI screens) and reports the pointer in plot units.
// The wheel zooms about the pointer, a drag pans, a drag with Shift or Ctrl zooms to its
// rectangle and a double-click restores the design's scale; a zoomed view hides the picture's
// grid, which the overlay then draws for the view.

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>

#include "transform/core/plot_picture.h"

class QPainter;
class QRubberBand;

namespace bromwich {

class PlotCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit PlotCanvas(QWidget* parent = nullptr);

  PlotPicture& Picture() { return picture_; }
  const PlotPicture& Picture() const { return picture_; }
  // The view: the design's scale unless zoomed; pointer positions are read in it.
  const PlotScale& Scale() const { return scale_; }
  // The design's scale: setting it (or a part of it) ends any zoom.
  const PlotScale& DesignScale() const { return designScale_; }
  void SetScale(const PlotScale& scale);
  void SetHorizontalScale(double left, double width);
  void SetVerticalScale(double top, double height);
  // Another view of the same picture.
  void SetView(const PlotScale& view);
  void RestoreDesignScale() { SetView(designScale_); }
  bool Zoomed() const;
  // Zooms to the rectangle between two widget pixels.
  void ZoomToPixels(const QPointF& from, const QPointF& to);
  // Drawn over the picture at every paint and export (titles, legend, the grid of a zoomed
  // view); the window rebuilds it in onViewChanged.
  PlotPicture& Overlay() { return overlay_; }
  void ShowOverlay() { update(); }
  // Cls: forgets what was drawn.
  void ClearPicture();
  // Shows what was drawn since the last paint (only the new primitives are painted).
  void ShowNewPrimitives();

  QColor BackColor() const { return Qt::white; }
  // Plot units to widget pixels and back.
  QPointF ToPixel(double x, double y) const;
  QPointF ToPlot(const QPointF& pixel) const;
  // A size in pixels as a magnitude in plot units.
  QSizeF ToPlotSize(const QSizeF& pixels) const;

  // The picture drawn by `painter` on an area of `size` (its units: pixels, points), with the
  // background: the same primitives as on the screen, as vectors for SVG and PDF.
  void PaintTo(QPainter& painter, const QSizeF& size) const;
  // The picture as an image of `pixels`.
  QImage RenderImage(const QSize& pixels) const;

  std::function<void(double x, double y)> onPointerMove;
  // The pointer has left the plot area, or the picture under it was cleared or resized.
  std::function<void()> onPointerGone;
  std::function<void()> onRightRelease;
  std::function<void()> onViewChanged;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PaintPrimitives(QImage& image, std::size_t from);
  // A circle drawn once and stamped at every point of the same colour, width and size: the
  // plots draw thousands of them.
  const QImage& CircleStamp(const PlotPrimitive& circle, double radiusPx, qreal dpr);

  PlotPicture picture_;
  PlotPicture overlay_;
  PlotScale designScale_ = TransformPlotScale(256);
  PlotScale scale_ = designScale_;
  enum class Drag { None, Pan, Rectangle } drag_ = Drag::None;
  QPointF dragFrom_;
  PlotScale dragView_;
  QRubberBand* band_ = nullptr;
  QImage cache_;                 // what is painted of the picture, at device pixels
  std::size_t cachedCount_ = 0;  // primitives painted into the cache
  std::uint64_t cachedClears_ = ~std::uint64_t{0};
  QHash<quint64, QImage> stamps_;
  bool updatePending_ = false;  // an update is asked for and not yet painted
};

}  // namespace bromwich
