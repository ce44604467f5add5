#pragma once
// Plot scales: a rounded-up full scale (1.5, 2, 3, 5, 6, 8 or 10 times a power of ten) that the
// plot maps to ±1, and the grid step.

#include <span>

#include "transform/core/transform_params.h"

namespace bromwich {

// The largest magnitude among the first count values; 1.0 when that is 0 in single precision
// (also for count ≤ 0). Values that are not finite cannot be plotted and are left out.
double GetMaxValue(std::span<const double> values, int count);

// The grid step and full scale for the magnitude |x| (x ≠ 0, finite).
void NiceScale(double x, double& step, double& full);

// FullScale, GridStep and GridCount of one channel from its first count values. A full scale
// that would exceed the largest double is that double, with the grid lines that lie below it.
void ComputeChannelScale(Channels& channels, int channel, int count);

}  // namespace bromwich
