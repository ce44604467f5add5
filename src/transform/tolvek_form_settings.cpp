// TolvekForm: what is kept between starts, with QSettings (the design keeps nothing and ends at
// once): recent files, parameters, geometry and folders, and the question before ending with a
// changed program.
#include <QAction>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <cmath>

#include "qt/qt_text.h"
#include "qt/recent_files.h"
#include "qt/window_fit.h"
#include "transform/tolvek_form.h"

namespace bromwich {

namespace {

// Carries the parameters, window geometry and last folders from one start to the next, each under
// its own key. KeepSettings writes the keys and RestoreSettings reads them, so the text form of a
// value must change in both together. A kept parameter is checked before it reaches the document;
// one that is missing or unfit leaves the current value in place. The menu items made here open
// recent files or go back to the start values, which also drops what was kept.
const QString kN = QStringLiteral("transform/N");
const QString kT = QStringLiteral("transform/T");
const QString kGanma = QStringLiteral("transform/gamma0");
const QString kHaning = QStringLiteral("transform/hanning");
const QString kGeometry = QStringLiteral("transform/geometry");
const QString kOpenFolder = QStringLiteral("folders/dataOpen");
const QString kSaveFolder = QStringLiteral("folders/dataSave");

// A kept T or γ0 as typing would take it: a finite number above 0.
std::optional<double> PositiveNumber(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  bool ok = false;
  const double value = text->toDouble(&ok);
  if (!ok || !std::isfinite(value) || !(value > 0)) return std::nullopt;
  return value;
}

}  // namespace

void TolvekForm::CreateSettingsItems() {
  menueRecent_ = new QMenu(QStringLiteral("最近使ったファイル"), this);
  menueRecent_->setObjectName(QStringLiteral("MenueRecent"));
  menueRecent_->setToolTip(
      QStringLiteral("最近読み書きしたプログラムとデータ・結果ファイルを開く"));
  // Each insert lands directly before menueEnd_, so the order of the calls is the order in the
  // menu: recent files, defaults, separator, end. menueEnd_ must already be in fileMenues_.
  fileMenues_->insertMenu(menueEnd_, menueRecent_);
  menueDefaults_ = new QAction(QStringLiteral("初期状態に戻す"), this);
  menueDefaults_->setObjectName(QStringLiteral("MenueDefaults"));
  menueDefaults_->setToolTip(
      QStringLiteral("N，T，γ0，ハニング，窓の大きさとフォルダを起動時の初期値に戻す"));
  fileMenues_->insertAction(menueEnd_, menueDefaults_);
  fileMenues_->insertSeparator(menueEnd_);
  connect(menueRecent_, &QMenu::aboutToShow, this, [this] { ShowRecentFiles(); });
  connect(menueDefaults_, &QAction::triggered, this, [this] { ResetToDesignStart(); });
}

void TolvekForm::ShowRecentFiles() {
  // The menu is built anew each time it is about to open, so it shows the lists as they are then.
  // clear() deletes the actions the menu owns, and their connections go with them.
  menueRecent_->clear();
  const auto section = [this](const QString& heading, RecentKind kind) {
    menueRecent_->addSection(heading);
    const QStringList paths = RecentFiles(kind);
    if (paths.isEmpty()) menueRecent_->addAction(QStringLiteral("（なし）"))->setEnabled(false);
    for (const QString& path : paths) {
      QAction* item = menueRecent_->addAction(path);
      // kind and path are captured by value, because the click comes after this function and its
      // locals are gone.
      connect(item, &QAction::triggered, this, [this, kind, path] {
        if (kind == RecentKind::Program) {
          files_->ProgramReadAndRun(ToText(path));
        } else {
          files_->ReadLapData(ToText(path));
        }
      });
    }
  };
  section(QStringLiteral("プログラム"), RecentKind::Program);
  section(QStringLiteral("データ・結果"), RecentKind::Data);
  menueRecent_->addSeparator();
  QAction* clear = menueRecent_->addAction(QStringLiteral("履歴を消去"));
  clear->setObjectName(QStringLiteral("MenueRecentClear"));
  connect(clear, &QAction::triggered, this, [] { ClearRecentFiles(); });
}

// Only values that typing would accept are taken: N from the list, T and γ0 above 0.
void TolvekForm::RestoreSettings() {
  if (!SettingsKept()) return;
  if (const auto n = KeptText(kN)) {
    // wrdList_ must be filled before this runs, since a kept N counts only if it equals an entry's
    // text exactly.
    if (!wrdList_->findItems(*n, Qt::MatchExactly).isEmpty()) {
      document_.SetWordNumber(static_cast<std::int16_t>(n->toInt()));
    }
  }
  if (const auto t = PositiveNumber(KeptText(kT))) document_.SetTend(*t);
  if (const auto g = PositiveNumber(KeptText(kGanma))) document_.SetGanma(*g);
  // Any other text, or none, leaves the current setting alone.
  if (const auto h = KeptText(kHaning); h == QStringLiteral("1") || h == QStringLiteral("0")) {
    document_.SetHaning(*h == QStringLiteral("1"));
  }
  if (const auto geometry = KeptBytes(kGeometry)) {
    restoreGeometry(*geometry);
    FitOnScreen(*this);  // kept at another scale or on a larger screen
  }
  // A folder that was not kept is handed to Restore as an empty text.
  const auto folder = [](const QString& key) { return ToText(KeptText(key).value_or(QString())); };
  files_->Directories().Restore(folder(kOpenFolder), folder(kSaveFolder));
}

void TolvekForm::KeepSettings() {
  const TransformParams& p = document_.Params();
  Keep(kN, QString::number(p.WordNumber));
  // 17 significant digits bring a double back exactly: 0.1 is written as 0.10000000000000001 and
  // reads back as the same value.
  Keep(kT, QString::number(p.Tend, 'g', 17));
  Keep(kGanma, QString::number(p.Ganma, 'g', 17));
  Keep(kHaning, QString::number(p.Haning ? 1 : 0));
  Keep(kGeometry, saveGeometry());
  Keep(kOpenFolder, ToQString(files_->Directories().LastOpenDir()));
  Keep(kSaveFolder, ToQString(files_->Directories().LastSaveDir()));
}

void TolvekForm::ResetToDesignStart() {
  // While the service is busy the parameters stay as they are; the window, the folders and the
  // kept values are still reset.
  if (!service_.Busy()) {
    const TransformParams design;
    document_.SetWordNumber(design.WordNumber);
    document_.SetTend(design.Tend);
    document_.SetGanma(design.Ganma);
    document_.SetHaning(design.Haning);
  }
  // Leave the maximized or full-screen state first, so that the size and position below apply to a
  // normal window.
  if (isMaximized() || isFullScreen()) showNormal();
  resize(980, 660);
  if (const QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    // Centred in the area left free by task bars: with an area of 1920 x 1040 at (0, 0) and a
    // window of 980 x 660 the corner goes to (470, 190).
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  files_->Directories().Restore({}, {});
  // These are the prefixes of the keys at the top; a new key under another prefix would survive
  // the reset.
  ForgetKept(QStringLiteral("transform"));
  ForgetKept(QStringLiteral("folders"));
}

// Ending with a program changed since it was last read, written or chosen asks first; "いいえ"
// (or closing the box) keeps the windows open.
bool TolvekForm::ConfirmClose() {
  if (!calculator_->ProgramChanged()) return true;
  return dialogs_->Ask({this, windowTitle(),
                        QStringLiteral("プログラムが変更されています．保存せずに終了しますか？"),
                        DialogButtons::YesNo, DialogIcon::Question}) != DialogAnswer::No;
}

}  // namespace bromwich
