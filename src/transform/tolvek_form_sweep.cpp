// "パラメータ掃引" of the transform window: the menu item and the dialog's ties to the plot, the
// document and the files.

#include <QAction>
#include <QMenu>

#include "transform/plot_tools.h"
#include "transform/sweep_dialog.h"
#include "transform/tolvek_form.h"

namespace bromwich {

// Adds the sweep item to the data menu and creates its dialog at first use. The dialog reaches the
// form through hooks, which read the form's state when they are called, not when the dialog is
// made. Choosing the item refreshes the names before the dialog is shown.
void TolvekForm::CreateSweepItem() {
  auto* item = dataMenues_->addAction(QStringLiteral("パラメータ掃引"));
  item->setObjectName(QStringLiteral("MenueSweep"));
  item->setToolTip(
      QStringLiteral("プログラムの変数を幾つかの値に置いて逆変換し，結果を比較曲線で並べる"));
  connect(item, &QAction::triggered, this, [this] {
    Sweep().RefreshNames();
    Sweep().show();
    Sweep().raise();
  });
}

SweepDialog& TolvekForm::Sweep() {
  if (sweep_ != nullptr) return *sweep_;
  SweepDialog::Hooks hooks;
  hooks.params = [this] { return document_.Params(); };
  hooks.showsResult = [this] {
    return document_.HasResult() && Tools().Shown() == PlotKind::Result;
  };
  // A refused start returns false without calling done, so the hook reports it here. TolvekDataSet
  // receives a copy, which leaves this done callable.
  hooks.invertFirst = [this](std::function<void(bool)> done) {
    if (!TolvekDataSet({}, done)) done(false);
  };
  hooks.addCurve = [this](const std::string& name, const std::vector<double>& t,
                          const std::vector<double>& f) { Tools().AddCurve(name, t, f); };
  hooks.exportCsv = [this](const std::string& csv) { Files().ExportCsvText(csv); };
  // The form is the parent and so deletes the dialog.
  sweep_ = new SweepDialog(service_, std::move(hooks), this);
  return *sweep_;
}

}  // namespace bromwich
