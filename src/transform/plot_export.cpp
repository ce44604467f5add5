/*
 * Turns the plot into a file or a clipboard image. PNG and the clipboard take a rendered image,
 * while SVG and PDF hand PlotCanvas::PaintTo a painter on their own device. SavePlot opens one
 * QSaveFile for the three formats and commits it last, after the writer has finished.
 */
#include "transform/plot_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "transform/plot_canvas.h"

namespace bromwich {

namespace {

QImage PlotImage(const PlotCanvas& plot) {
  // Sized in device pixels to stay as sharp as the screen: 400 x 300 at a ratio of 1.5 gives 600 x
  // 450.
  return plot.RenderImage((QSizeF(plot.size()) * plot.devicePixelRatioF()).toSize());
}

bool WriteSvg(const PlotCanvas& plot, QIODevice& file) {
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(plot.size());
  svg.setViewBox(QRect(QPoint(0, 0), plot.size()));
  svg.setTitle(QStringLiteral("f(t)"));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  plot.PaintTo(painter, QSizeF(plot.size()));
  return painter.end();
}

// One page of the plot's proportions, its size in points as the plot's in pixels.
bool WritePdf(const PlotCanvas& plot, QIODevice& file) {
  QPdfWriter pdf(&file);
  // At 72 dots per inch one device unit is one point, so the pixel size passed to PaintTo fills
  // the page.
  pdf.setResolution(72);
  pdf.setPageSize(QPageSize(QSizeF(plot.size()), QPageSize::Point));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setTitle(QStringLiteral("f(t)"));
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  plot.PaintTo(painter, QSizeF(plot.size()));
  return painter.end();
}

}  // namespace

bool SavePlot(const PlotCanvas& plot, PlotFormat format, const QString& path, QString& error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
    return false;
  }
  bool written = false;
  switch (format) {
    case PlotFormat::Png:
      written = PlotImage(plot).save(&file, "PNG");
      break;
    case PlotFormat::Svg:
      written = WriteSvg(plot, file);
      break;
    case PlotFormat::Pdf:
      written = WritePdf(plot, file);
      break;
  }
  // A failed write skips the commit, and the error text is read before cancelWriting.
  if (!written || !file.commit()) {
    error = file.errorString();
    if (!written) file.cancelWriting();
    return false;
  }
  return true;
}

void CopyPlotImage(const PlotCanvas& plot) {
  QGuiApplication::clipboard()->setImage(PlotImage(plot));
}

}  // namespace bromwich
