#pragma once
// The floating read-out label of the plot area: its text and where it goes beside the pointer.

#include <string>

#include "transform/core/plot_picture.h"
#include "transform/core/plot_text.h"

namespace bromwich {

// The caption of FloatLb: the t line, CR LF, the y line.
std::string FloatLabelText(const CursorReadout& readout);

struct LabelPlace {
  double left = 0.0, top = 0.0;  // plot units
};

// With the pointer at (x, y) and the label h high and w wide (magnitudes, plot units): above the
// pointer (top y + 1.5·h) unless that passes the top of the area, then below (y − h); at the
// pointer (left x) unless x + 0.6·w passes the right edge, then left of it (x − 0.7·w). The
// comparisons are in single precision.
LabelPlace FloatLabelPlace(double x, double y, double h, double w, const PlotScale& scale);

}  // namespace bromwich
