// TolvekForm: the plots of the sample data and the result, Esc through key preview, and the
// cursor read-out.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <cmath>

#include "qt/qt_text.h"
#include "transform/color_sample.h"
#include "transform/core/comparison_curves.h"
#include "transform/core/form_helpers.h"
#include "transform/core/plot_drawing.h"
#include "transform/core/plot_readout.h"
#include "transform/plot_canvas.h"
#include "transform/plot_tools.h"
#include "transform/state_label.h"
#include "transform/tolvek_form.h"

namespace bromwich {

namespace {

PlotColor ToPlotColor(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}

}  // namespace

// Key preview: while it is on, key presses for this window are seen here first.
void TolvekForm::SetKeyPreview(bool on) {
  if (on == keyPreview_) return;
  keyPreview_ = on;
  if (on) {
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
  }
}

// Esc (27) empties NowDispLb, which ends a running plot at its next point; keys pass on.
bool TolvekForm::eventFilter(QObject* watched, QEvent* event) {
  if (keyPreview_ && event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->window() == this &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      nowDispLb_->SetCaption({});
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Before every point: show what is new, and go on while the plot is wanted.
bool TolvekForm::PlotGate(const QString& plot) {
  scrn_->ShowNewPrimitives();
  return nowDispLb_->Reads(plot);
}

void TolvekForm::DrawSampleData(int n) {
  SetKeyPreview(true);
  nowDispLb_->SetCaption(QStringLiteral("Data"));
  plotTools_->BeginPlot(PlotKind::Data);
  ShowStatus(U"データ描画中");
  DrawSampleDataPoints(scrn_->Picture(), document_.ChannelValues(), n, pointRadius_,
                       ToPlotColor(colorSample_[0]->BorderColor()),
                       ToPlotColor(colorSample_[1]->BorderColor()),
                       [this] { return PlotGate(QStringLiteral("Data")); });
  scrn_->ShowNewPrimitives();
  plotTools_->EndPlot();
  ShowStatus(U"");
  SetKeyPreview(false);
}

// The points, then the grid (also after Esc); key preview stays on.
void TolvekForm::DrawResult(int n) {
  SetKeyPreview(true);
  const Channels& channels = document_.ChannelValues();
  resultScale_ = 1 / channels[2].FullScale;
  const PlotColor color = ToPlotColor(colorSample_[2]->BorderColor());
  nowDispLb_->SetCaption(QStringLiteral("Res"));
  ShowStatus(U"逆変換解描画中 一寸待ってね");
  plotTools_->BeginPlot(PlotKind::Result);
  if (plotTools_->LineMode()) {
    DrawResultLine(scrn_->Picture(), channels, n, color, resultScale_);
  } else {
    DrawResultPoints(scrn_->Picture(), channels, n, pointRadius_, color, resultScale_,
                     [this] { return PlotGate(QStringLiteral("Res")); });
  }
  plotTools_->DrawCurves(scrn_->Picture(), n, resultScale_);
  ShowStatus(U"");
  DrawResultGrid(scrn_->Picture(), channels[2], n, document_.Params().Tend, resultScale_,
                 scrn_->DesignScale().width);
  scrn_->ShowNewPrimitives();
  plotTools_->EndPlot();
}

void TolvekForm::PointerMoved(double x, double y) {
  const TransformParams& params = document_.Params();
  const CursorReadout readout =
      CursorReadoutText(x, y, params.Tend, params.WordNumber, resultScale_);
  posX_->setText(QString::fromStdString(readout.t));
  posY_->setText(QString::fromStdString(readout.y));
  const int n = static_cast<int>(std::nearbyint(x));
  checkLb_->setText(n >= 1 && n <= static_cast<int>(checkValues_.size()) &&
                            std::isfinite(checkValues_[static_cast<std::size_t>(n - 1)])
                        ? QStringLiteral("検算 f= ") +
                              QString::number(checkValues_[static_cast<std::size_t>(n - 1)], 'g', 7)
                        : QString());
  nearestLb_->setText(document_.HasResult()
                          ? QString::fromStdString(NearestPointText(x, document_.ChannelValues()[2],
                                                                    params.Tend, params.WordNumber))
                          : QString());
  floatCaption_ = QString::fromStdString(FloatLabelText(readout));
  floatLb_->setText(QString(floatCaption_).remove(QLatin1Char('\r')));
  floatLb_->adjustSize();
  const QSizeF size = scrn_->ToPlotSize(floatLb_->size());
  const LabelPlace place = FloatLabelPlace(x, y, size.height(), size.width(), scrn_->Scale());
  floatLb_->move(scrn_->ToPixel(place.left, place.top).toPoint());
  floatLb_->show();
}

// The right button released over Scrn copies the two read-out lines.
void TolvekForm::CopyReadout() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(floatCaption_);
}

}  // namespace bromwich
