#include "transform/core/plot_text.h"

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
  const double t = std::floor(tend * (x * 1e6) / wordNumber + 0.5) / 1e6;
  const double v = std::floor((y * 1e6) / resultScale + 0.5) / 1e6;
  return {"t= " + GeneralNumberUtf8(t), "y= " + GeneralNumberUtf8(v)};
}

}  // namespace bromwich
