#pragma once
// The plot as a picture for a report: PNG at the plot's size, SVG and PDF drawn as vectors from
// the same primitives as the screen, and an image on the clipboard.

#include <QString>

namespace bromwich {

class PlotCanvas;

enum class PlotFormat { Png, Svg, Pdf };

// Writes the plot to `path` (replaced only once it is complete); false with `error` on failure.
bool SavePlot(const PlotCanvas& plot, PlotFormat format, const QString& path, QString& error);

// Puts the plot on the clipboard as an image.
void CopyPlotImage(const PlotCanvas& plot);

}  // namespace bromwich
