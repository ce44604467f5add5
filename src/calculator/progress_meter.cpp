#include "calculator/progress_meter.h"

#include <QPainter>
#include <cmath>

namespace bromwich {

ProgressMeter::ProgressMeter(QWidget* parent, EventPump* pump) : QWidget(parent), pump_(pump) {
  if (pump_ != nullptr) pump_->Attach(this);
  setObjectName(QStringLiteral("Meter"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

ProgressMeter::~ProgressMeter() {
  if (pump_ != nullptr) pump_->Detach(this);
}

void ProgressMeter::Prepare(double total) {
  scale_ = MeterScaleBoxes(total);
  total_ = total;
  progress_ = 0.0;
  paintedRight_ = 0;
  update();
}

void ProgressMeter::AdvanceTo(double value) {
  MeterBox box;
  if (!MeterProgressBox(value, box)) return;
  // Drawing accumulates: every progress box starts at 0, so the widest one is what shows.
  if (box.right <= progress_) return;
  const bool firstBox = progress_ <= 0.0;
  progress_ = box.right;
  progressChanged_ = progressChanged_ || firstBox;
  if (pump_ == nullptr || firstBox) FlushToScreen();
}

// Called for every sample: repainted only when the red box reaches another pixel.
void ProgressMeter::FlushToScreen() {
  if (progress_ <= 0.0) return;
  const long right = std::lround(ToPixels(MeterBox{0.0, 0.0, progress_, 1.0}).right());
  if (progressChanged_ || right != paintedRight_) {
    progressChanged_ = false;
    paintedRight_ = right;
    update();
  }
}

QRectF ProgressMeter::ToPixels(const MeterBox& box) const {
  const double sx = total_ > 0.0 ? width() / total_ : 0.0;
  const double h = height();
  return QRectF(QPointF(box.left * sx, h - box.top * h),
                QPointF(box.right * sx, h - box.bottom * h));
}

void ProgressMeter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const MeterBox& box : scale_) painter.fillRect(ToPixels(box), QColor(0, 0, 255));
  if (progress_ > 0.0 && total_ > 0.0) {
    const QRectF progress = ToPixels(MeterBox{0.0, 0.0, progress_, 1.0});
    painter.fillRect(progress, QColor(255, 0, 0));
    paintedRight_ = std::lround(progress.right());
  }
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace bromwich
