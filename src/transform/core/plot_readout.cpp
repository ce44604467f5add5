/*
 * Joins the two read-out lines and picks the label's corner, deciding vertical and horizontal
 * placement independently.
 */
#include "transform/core/plot_readout.h"

namespace bromwich {

std::string FloatLabelText(const CursorReadout& readout) { return readout.t + "\r\n" + readout.y; }

LabelPlace FloatLabelPlace(double x, double y, double h, double w, const PlotScale& scale) {
  LabelPlace place;
  // With the top at 1.1, y = 1 and h = 0.1, the upper place would reach 1.15, so the label goes to
  // 0.9.
  place.top =
      static_cast<float>(y + 1.5 * h) <= static_cast<float>(scale.top) ? y + 1.5 * h : y - h;
  place.left = static_cast<float>(x + 0.6 * w) <= static_cast<float>(scale.left + scale.width)
                   ? x
                   : x - 0.7 * w;
  return place;
}

}  // namespace bromwich
