#include "transform/core/inversion_check.h"

#include <cmath>

namespace bromwich {

std::vector<double> CheckTimes(const TransformParams& params) {
  const int n = params.WordNumber;
  std::vector<double> times;
  for (int i = 1; i < n; ++i) times.push_back((i * params.Tend) / n);
  return times;
}

CheckSummary SummariseCheck(const TransformParams& params, const Channels& channels,
                            std::span<const double> check) {
  CheckSummary summary;
  summary.first = 2;
  summary.last = static_cast<int>(std::floor(0.8 * params.WordNumber));
  const auto& y = channels[2].Values;
  double largest = -1;
  for (int n = summary.first; n <= summary.last; ++n) {
    const auto i = static_cast<std::size_t>(n);
    const double diff = y[i] - check[i - 1];
    summary.largestY = std::max(summary.largestY, std::fabs(y[i]));
    const double size = std::isfinite(diff) ? std::fabs(diff) : INFINITY;  // NaN counts as large
    if (size > largest) {
      largest = size;
      summary.n = n;
      summary.diff = diff;
    }
  }
  summary.t = (summary.n * params.Tend) / params.WordNumber;
  summary.trusted =
      std::isfinite(summary.diff) && std::fabs(summary.diff) <= kCheckTolerance * summary.largestY;
  return summary;
}

}  // namespace bromwich
