/*
 * Formats axis labels and read-outs from plot positions, undoing the plot's scaling: x times tend
 * / N is a time, y over resultScale a function value.
 */
#include "transform/core/plot_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "language/text/number_text.h"
#include "transform/core/number_format.h"

namespace bromwich {

std::string PlotLabelText(double x) {
  std::string text(1, x < 0 ? '-' : ' ');
  text += ShortestNumberText(std::fabs(x));
  text += ' ';
  return text;
}

CursorReadout CursorReadoutText(double x, double y, double tend, double wordNumber,
                                double resultScale) {
  // Adding 0.5 before floor rounds halves upwards, for negative values too. For tend = 10, x = 250
  // and N = 1000 this is floor(2500000.5) / 1e6 = 2.5.
  const double t = std::floor(tend * (x * 1e6) / wordNumber + 0.5) / 1e6;
  const double v = std::floor((y * 1e6) / resultScale + 0.5) / 1e6;
  return {"t= " + GeneralNumberUtf8(t), "y= " + GeneralNumberUtf8(v)};
}

std::string NearestPointText(double x, const ChannelRecord& result, double tend, int wordNumber) {
  if (wordNumber < 1 || !std::isfinite(x)) return {};
  // A NaN would pass through clamp into the index cast below, so x is tested first. For x = 2.6,
  // tend = 10 and N = 1000 the point is n = 3 at time 0.03.
  const double n = std::clamp(std::nearbyint(x), 0.0, static_cast<double>(wordNumber - 1));
  const double value = result.Values[static_cast<std::size_t>(n)];
  char digits[32];
  const auto written =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 7);
  return "tₙ= " + GeneralNumberUtf8(n * tend / wordNumber) +
         "  f= " + std::string(digits, written.ptr);
}

}  // namespace bromwich
