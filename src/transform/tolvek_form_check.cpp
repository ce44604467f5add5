// TolvekForm: the check of a result. After an inversion of data made by the program, with
// "検算" ticked, the automatic inversion (two independent methods per t) runs on the run
// service's worker at every plotted t; its values are drawn as a second curve, the largest
// difference, the FFT's own error estimate there and the side in doubt go to the status line.
#include <QCheckBox>
#include <QLabel>
#include <cmath>
#include <limits>

#include "qt/qt_text.h"
#include "qt/while_alive.h"
#include "transform/at_times_dialog.h"
#include "transform/color_sample.h"
#include "transform/core/inversion_check.h"
#include "transform/core/plot_drawing.h"
#include "transform/plot_canvas.h"
#include "transform/tolvek_form.h"

namespace bromwich {

namespace {

const QString kNoProgramToolTip =
    QStringLiteral("ファイルから読み込んだデータには F(p) のプログラムが無いため検算できません");

QString Number(double x) { return QString::number(x, 'g', 4); }

QString CheckStatus(const CheckSummary& s) {
  // The FFT's own estimate at that t: its aliasing and truncation (only the truncation where
  // the longer period could not be made).
  const double own = std::isnan(s.fft.aliasing) ? s.fft.truncation : s.fft.Total();
  const QString where = QStringLiteral("（t=%1 で %2，FFT推定誤差 %3）")
                            .arg(Number(s.t), Number(s.diff), Number(own));
  if (s.trusted) return QStringLiteral("検算：一致　最大差") + where;
  return QStringLiteral("検算：%1 点で不一致　最大差").arg(s.flagged) + where +
         (s.checkInDoubt ? QStringLiteral("　検算側が不確か")
                         : QStringLiteral("　逆変換結果が不確か"));
}

}  // namespace

AtTimesDialog& TolvekForm::AtTimes() {
  if (atTimes_ == nullptr) {
    atTimes_ = new AtTimesDialog(
        service_, [this] { return document_.Params().Ganma / document_.Params().Tend; }, this);
  }
  return *atTimes_;
}

// A check needs the program's F(p): not for data read from a file.
void TolvekForm::UpdateCheckAvailability() {
  const bool fromFile = document_.Source() == DataSource::File;
  verifyCheck_->setEnabled(!fromFile);
  verifyCheck_->setToolTip(fromFile ? kNoProgramToolTip
                                    : QStringLiteral("逆変換の後，別の二つの方法で各時刻の値を"
                                                     "求め，第二の曲線として表示"));
  if (!document_.HasResult()) {
    checkValues_.clear();
    checkLb_->clear();
  }
}

void TolvekForm::StartCheck() {
  checkValues_.clear();
  checkLb_->clear();
  if (!verifyCheck_->isChecked() || document_.Source() != DataSource::Math) return;
  const TransformParams& params = document_.Params();
  AutomaticOptions options;
  options.sigma = params.Ganma / params.Tend;
  ShowStatus(U"検算中");
  service_.CheckFftInversion(
      CheckTimes(params), options, params,
      std::make_shared<const Channels>(document_.ChannelValues()),
      WhileAlive(this, [this](const AutomaticResult& result, const std::vector<FftError>& fft) {
        ShowCheck(result, fft);
      }));
}

void TolvekForm::ShowCheck(const AutomaticResult& result, const std::vector<FftError>& fft) {
  if (result.stopped || !document_.HasResult()) {
    ShowStatus(U"");
    return;
  }
  checkValues_.clear();
  for (const CheckedValue& value : result.values) {
    checkValues_.push_back(value.status == AutomaticStatus::NoValue
                               ? std::numeric_limits<double>::quiet_NaN()
                               : value.f);
  }
  const QColor c = checkSample_->BorderColor();
  DrawCheckCurve(scrn_->Picture(), checkValues_, document_.Params().WordNumber,
                 PlotColor{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                           static_cast<std::uint8_t>(c.blue())},
                 resultScale_);
  scrn_->ShowNewPrimitives();
  statusBar_->setText(CheckStatus(
      SummariseCheck(document_.Params(), document_.ChannelValues(), result.values, fft)));
}

}  // namespace bromwich
