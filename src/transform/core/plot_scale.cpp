#include "transform/core/plot_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bromwich {

double GetMaxValue(std::span<const double> values, int count) {
  const auto n =
      static_cast<std::size_t>(std::clamp<int>(count, 0, static_cast<int>(values.size())));
  double largest = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double a = std::fabs(values[i]);
    if (std::isfinite(a) && a > largest) largest = a;
  }
  return static_cast<float>(largest) == 0.0f ? 1.0 : largest;
}

void NiceScale(double x, double& step, double& full) {
  const double a = std::fabs(x);
  const double l = std::log(a) / std::log(10.0);
  const double e = std::floor(l);
  const double m = std::pow(10.0, l - e);
  double d = std::floor(m + 0.9);
  bool flag = false;
  if (std::floor(m) == d) {
    d += 1;
    flag = true;
  }
  const double u = std::pow(10.0, e);
  if (d <= 2) {
    step = 0.5 * u;
    full = (flag ? 1.5 : 2.0) * u;
  } else if (d == 3) {
    step = u;
    full = 3 * u;
  } else if (d <= 5) {
    step = u;
    full = 5 * u;
  } else if (d == 6) {
    step = 2 * u;
    full = 6 * u;
  } else if (d <= 8) {
    step = 2 * u;
    full = 8 * u;
  } else {  // 9, 10 (and 11 should m round up to 10)
    step = 2 * u;
    full = 10 * u;
  }
}

void ComputeChannelScale(Channels& channels, int channel, int count) {
  ChannelRecord& c = channels[static_cast<std::size_t>(channel)];
  NiceScale(GetMaxValue(c.Values, count), c.GridStep, c.FullScale);
  if (std::isfinite(c.FullScale)) {
    c.GridCount = static_cast<std::int16_t>(RoundHalfEven(c.FullScale / c.GridStep));
    return;
  }
  // A maximum near the largest double rounds up past it: the scale stops at the largest double
  // and the grid at the last step below it.
  c.FullScale = std::numeric_limits<double>::max();
  c.GridCount = static_cast<std::int16_t>(std::floor(c.FullScale / c.GridStep));
}

}  // namespace bromwich
