#pragma once
// The picture box `Meter` of the running panel: paints the boxes of CalProcMeter (scale in blue,
// progress in red) at the widget's size.

#include <QWidget>
#include <vector>

#include "calculator/core/progress_meter_boxes.h"

namespace bromwich {

class ProgressMeter final : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressMeter(QWidget* parent);

  // Clears the meter and draws the scale for `total` steps (x from 0 to total).
  void Prepare(double total);
  // Draws the progress box up to `value` (nothing unless value > 0). Called twice per sample:
  // most calls add no progress.
  void Advance(double value) {
    if (value > progress_) AdvanceTo(value);
  }

  const std::vector<MeterBox>& ScaleBoxes() const { return scale_; }
  double Total() const { return total_; }
  double Progress() const { return progress_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void AdvanceTo(double value);
  QRectF ToPixels(const MeterBox& box) const;

  std::vector<MeterBox> scale_;
  double total_ = 0.0;
  double progress_ = 0.0;
  long paintedRight_ = 0;  // the red box's right edge in pixels, as painted or asked for
};

}  // namespace bromwich
