#include "calculator/core/progress_meter_boxes.h"

#include <cmath>

namespace bromwich {

namespace {

constexpr int kScaleDivisions = 20;

}  // namespace

std::vector<MeterBox> MeterScaleBoxes(double total) {
  std::vector<MeterBox> boxes;
  if (!(total > 0.0) || !std::isfinite(total)) return boxes;
  const double step = total / kScaleDivisions;
  // Counting the boxes instead of adding steps keeps the last one at x = total exactly.
  for (int i = 0; i <= kScaleDivisions; ++i) {
    const double x = i * step;
    boxes.push_back(MeterBox{x, 0.2, x + 0.7 * step, 0.8});
  }
  return boxes;
}

bool MeterProgressBox(double value, MeterBox& box) {
  if (!(value > 0.0)) return false;
  box = MeterBox{0.0, 0.0, value, 1.0};
  return true;
}

}  // namespace bromwich
