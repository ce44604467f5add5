/*
 * Keeps the meter's boxes in step units and turns them into pixels only for painting and for
 * comparing edges, so a resize needs no new boxes. Prepare must come first: while the total is 0,
 * boxes have no width. AdvanceTo then moves the stored progress and asks for a repaint, and
 * paintEvent draws scale, progress and frame from that state.
 */
#include "calculator/progress_meter.h"

#include <QPainter>
#include <cmath>

namespace bromwich {

ProgressMeter::ProgressMeter(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Meter"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

void ProgressMeter::Prepare(double total) {
  scale_ = MeterScaleBoxes(total);
  total_ = total;
  progress_ = 0.0;
  paintedRight_ = 0;
  update();
}

// Drawing accumulates: every progress box starts at 0, so the widest one is what shows. The
// meter is repainted only when the red box reaches another pixel.
void ProgressMeter::AdvanceTo(double value) {
  MeterBox box;
  if (!MeterProgressBox(value, box)) return;
  if (box.right <= progress_) return;
  // Prepare leaves paintedRight_ at 0, so a first box that rounds to pixel 0 would otherwise ask
  // for no repaint.
  const bool firstBox = progress_ <= 0.0;
  progress_ = box.right;
  // At width 200 and total 1000, a right edge of 12 rounds to pixel 2 and one of 13 to pixel 3,
  // which repaints.
  const long right = std::lround(ToPixels(MeterBox{0.0, 0.0, progress_, 1.0}).right());
  if (firstBox || right != paintedRight_) {
    paintedRight_ = right;
    update();
  }
}

QRectF ProgressMeter::ToPixels(const MeterBox& box) const {
  const double sx = total_ > 0.0 ? width() / total_ : 0.0;
  const double h = height();
  // Box heights run upward from 0 to 1, widget pixels downward: 1 lands on pixel 0, 0 on pixel h.
  return QRectF(QPointF(box.left * sx, h - box.top * h),
                QPointF(box.right * sx, h - box.bottom * h));
}

void ProgressMeter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const MeterBox& box : scale_) painter.fillRect(ToPixels(box), QColor(0, 0, 255));
  if (progress_ > 0.0 && total_ > 0.0) {
    const QRectF progress = ToPixels(MeterBox{0.0, 0.0, progress_, 1.0});
    painter.fillRect(progress, QColor(255, 0, 0));
    // Taken again here because a resize moves the edge without any call of AdvanceTo.
    paintedRight_ = std::lround(progress.right());
  }
  painter.setPen(palette().color(QPalette::Mid));
  // A one-pixel pen draws past the rectangle's width and height, so 1 is taken off to keep the
  // right and bottom edges visible.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace bromwich
