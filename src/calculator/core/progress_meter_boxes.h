#pragma once
// The calculator's progress meter CalProcMeter in its own units: x from 0 to the total, y from 0
// (bottom) to 1 (top). Preparing draws the scale of blue boxes; every update a red box from 0.

#include <vector>

namespace bromwich {

struct MeterBox {
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;
  double top = 0.0;
};

// The scale for `total` steps: step = total / 20; one box from (x, 0.2) to (x + 0.7·step, 0.8)
// for x = 0, step, 2·step, … while x ≤ total (21 boxes for any total above 0). A total that is
// not above 0 has no scale.
std::vector<MeterBox> MeterScaleBoxes(double total);

// The progress box from (0, 0) to (value, 1); false (nothing drawn) unless value > 0.
bool MeterProgressBox(double value, MeterBox& box);

}  // namespace bromwich
