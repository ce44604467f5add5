#include "transform/plot_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace bromwich {

namespace {

QColor ToQColor(PlotColor c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

PlotCanvas::PlotCanvas(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setMinimumSize(320, 240);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotCanvas::SetScale(const PlotScale& scale) {
  scale_ = scale;
  cachedClears_ = ~std::uint64_t{0};  // repaint everything at the new scale
  update();
}

void PlotCanvas::SetHorizontalScale(double left, double width) {
  PlotScale s = scale_;
  s.left = left;
  s.width = width;
  SetScale(s);
}

void PlotCanvas::SetVerticalScale(double top, double height) {
  PlotScale s = scale_;
  s.top = top;
  s.height = height;
  SetScale(s);
}

void PlotCanvas::ClearPicture() {
  picture_.Clear();
  update();
}

QPointF PlotCanvas::ToPixel(double x, double y) const {
  const PixelPoint p = PlotToPixel(scale_, x, y, width(), height());
  return {p.x, p.y};
}

QPointF PlotCanvas::ToPlot(const QPointF& pixel) const {
  const PixelPoint p = PixelToPlot(scale_, pixel.x(), pixel.y(), width(), height());
  return {p.x, p.y};
}

QSizeF PlotCanvas::ToPlotSize(const QSizeF& pixels) const {
  return {std::fabs(pixels.width() * scale_.width / width()),
          std::fabs(pixels.height() * scale_.height / height())};
}

void PlotCanvas::PaintPrimitives(QImage& image, std::size_t from) const {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& primitives = picture_.Primitives();
  const double pixelsPerX = width() / std::fabs(scale_.width);
  const QFontMetricsF metrics(font());
  for (std::size_t i = from; i < primitives.size(); ++i) {
    const PlotPrimitive& p = primitives[i];
    const QColor color = ToQColor(p.color);
    painter.setPen(QPen(color, p.lineWidth));
    painter.setBrush(Qt::NoBrush);
    const QPointF at = ToPixel(p.x, p.y);
    switch (p.kind) {
      case PrimitiveKind::Circle: {
        const double r = std::max(p.radius * pixelsPerX, 1.0);
        painter.drawEllipse(at, r, r);
        break;
      }
      case PrimitiveKind::Line:
        painter.drawLine(at, ToPixel(p.x2, p.y2));
        break;
      case PrimitiveKind::Text: {
        const QPointF baseline(at.x(), at.y() + metrics.ascent() + p.textLine * metrics.height());
        painter.drawText(baseline, QString::fromStdString(p.text));
        break;
      }
    }
  }
}

void PlotCanvas::paintEvent(QPaintEvent*) {
  const qreal dpr = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * dpr).toSize();
  const auto& primitives = picture_.Primitives();
  if (cache_.size() != pixels || cachedClears_ != picture_.ClearCount() ||
      cachedCount_ > primitives.size()) {
    cache_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    cache_.setDevicePixelRatio(dpr);
    cache_.fill(BackColor());
    cachedCount_ = 0;
    cachedClears_ = picture_.ClearCount();
  }
  if (cachedCount_ < primitives.size()) {
    PaintPrimitives(cache_, cachedCount_);
    cachedCount_ = primitives.size();
  }
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), cache_);
}

void PlotCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (onPointerMove) {
    const QPointF p = ToPlot(event->position());
    onPointerMove(p.x(), p.y());
  }
  QWidget::mouseMoveEvent(event);
}

void PlotCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && onRightRelease) onRightRelease();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace bromwich
