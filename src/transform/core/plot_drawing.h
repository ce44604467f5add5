#pragma once
// The two plots of the transform window, point by point: the sample data (channels 0 and 1) and
// the result f(tₙ) (channel 2) with its grid and axis numbers.

#include <functional>
#include <span>

#include "transform/core/plot_picture.h"
#include "transform/core/transform_params.h"

namespace bromwich {

// Called before every point; false ends the plot there (the window lets events run in it and
// answers whether the plot is still wanted).
using PlotPointGate = std::function<bool()>;

enum class PlotEnd { Completed, Interrupted };

// Circles of `radius` at (n, Values[n] / FullScale) for n = 0 … count−1, the real part (channel 0)
// in `real`, the imaginary part (channel 1) in `imaginary`.
PlotEnd DrawSampleDataPoints(PlotPicture& picture, const Channels& channels, int count,
                             double radius, PlotColor real, PlotColor imaginary,
                             const PlotPointGate& gate);

// Circles of `radius` at (n, resultScale·Values[n]) of channel 2 with line width 2; the line
// width is 1 again afterwards, also when interrupted.
// The check values as a second curve: a line through check[n − 1] at n = 1 … count − 1 in the
// result's scale, broken where a value is missing.
void DrawCheckCurve(PlotPicture& picture, std::span<const double> check, int count, PlotColor color,
                    double resultScale);

PlotEnd DrawResultPoints(PlotPicture& picture, const Channels& channels, int count, double radius,
                         PlotColor color, double resultScale, const PlotPointGate& gate);

// The grid of the result plot: for k = 0 … GridCount the lines at ±k·GridStep with their numbers
// left of the plot (at −0.05·scaleWidth), and the lines at x = 0, N/5, …, N labelled with the
// time T·x/N.
void DrawResultGrid(PlotPicture& picture, const ChannelRecord& result, int n, double tend,
                    double resultScale, double scaleWidth);

}  // namespace bromwich
