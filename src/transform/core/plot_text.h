#pragma once
// The texts the plots show: axis numbers and the cursor read-out.

#include <string>

#include "transform/core/transform_params.h"

namespace bromwich {

// An axis number: a blank for a value ≥ 0 or "-", the magnitude in the shortest form without a
// "0" before the point (.5), then one blank.
std::string PlotLabelText(double x);

// The cursor read-out at the plot position (x, y): "t= " + t rounded to six decimals, where
// t = T·x/N, and "y= " + y / resultScale rounded to six decimals.
struct CursorReadout {
  std::string t, y;
};
CursorReadout CursorReadoutText(double x, double y, double tend, double wordNumber,
                                double resultScale);

// The computed point nearest to the plot position x: n = x rounded and kept within 0 … N−1,
// "tₙ= " + n·T/N with the general number text and "f= " + f(tₙ) with 7 significant digits;
// empty for N below 1.
std::string NearestPointText(double x, const ChannelRecord& result, double tend, int wordNumber);

}  // namespace bromwich
