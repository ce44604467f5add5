#pragma once
// The check of an FFT inversion against the Talbot values at the same times: where the two
// differ most over the trusted part of the period, and whether that difference is small.

#include <span>
#include <vector>

#include "transform/core/transform_params.h"

namespace bromwich {

// The FFT result is trusted where |y − f_check| stays within this share of the largest |y|.
inline constexpr double kCheckTolerance = 1e-2;

struct CheckSummary {
  int first = 0, last = 0;  // the n compared: 2 … floor(0.8·N)
  int n = 0;                // where |diff| is largest (the first such n)
  double t = 0;             // tₙ = n·T/N
  double diff = 0;          // y − f_check there
  double largestY = 0;      // the largest |y| over first … last
  bool trusted = true;      // |diff| ≤ kCheckTolerance·largestY everywhere compared
};

// The times of the check column: tₙ = n·T/N for n = 1 … N−1 (as the CSV writes t).
std::vector<double> CheckTimes(const TransformParams& params);

// check[n − 1] is the Talbot value at tₙ. Compared from n = 2 on: n = 0 and 1 touch the jump
// of the periodised f at t = 0, which the inversion smooths by design; up to floor(0.8·N), as
// the plot scale, since the last fifth is magnified aliasing.
CheckSummary SummariseCheck(const TransformParams& params, const Channels& channels,
                            std::span<const double> check);

}  // namespace bromwich
