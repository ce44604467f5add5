/*
 * Builds the main window of the inverse Laplace transform, fills it with its start values and
 * closes the program down with it. The constructor makes the calculator window first, then the
 * controls, and only then connects and fills them. The document holds the parameters and states:
 * Load registers a listener through which the window shows what changed, and HandleResultLb and
 * HandleDataSourceLb derive from the document which buttons and menu items can be used. closeEvent
 * may still refuse; otherwise it shuts the run service down and quits the application.
 */
#include "transform/tolvek_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "qt/help_menu.h"
#include "qt/keyboard_access.h"
#include "qt/window_fit.h"
#include "transform/color_sample.h"
#include "transform/plot_canvas.h"
#include "transform/result_frame.h"
#include "transform/state_label.h"

namespace bromwich {

namespace {

// Returns the widget with its own type, so that creating and naming it can stand inside an
// assignment or an addWidget call. The name is read as Latin-1, so Japanese text belongs in the
// tool tip, which is left alone when empty.
template <typename W>
W* Named(W* widget, const char* name, const QString& toolTip = {}) {
  widget->setObjectName(QString::fromLatin1(name));
  if (!toolTip.isEmpty()) widget->setToolTip(toolTip);
  return widget;
}

// The parent owns the button; the caller still has to put it into a layout.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption,
                    const QString& toolTip) {
  return Named(new QPushButton(caption, parent), name, toolTip);
}

// Keeps its place in the layout while hidden, so the plot does not change size during a plot.
void RetainSizeWhenHidden(QWidget* widget) {
  // sizePolicy() returns a copy, so the changed policy has to be set again to take effect.
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

// Holds StatusBar outside any layout, so that a new status text costs no new layout: the label
// spans the width less 100 twips.
class StatusLine : public QWidget {
 public:
  StatusLine(QWidget* parent, QLabel* label) : QWidget(parent), label_(label) {
    // The label is made without a parent and belongs to this widget from here on. No layout asks
    // for its size, so the height is fixed once from its font, plus 8 pixels.
    label_->setParent(this);
    setFixedHeight(label_->fontMetrics().height() + 8);
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    label_->setGeometry(0, 0, std::max(width() - 100 / 15, 0), height());
  }

 private:
  QLabel* label_;
};

// Makes an empty sunken box for a parameter; its caption comes later from the document. The hand
// cursor marks it as clickable, so a label that is only read must set the cursor back, as
// CreateConditionsFrame does for cosinTableLb_.
StateLabel* ParameterLabel(QWidget* parent, const char* name) {
  auto* label = Named(new StateLabel({}, parent), name);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setMinimumWidth(70);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

}  // namespace

// A generation shorter than this leaves the window as it is.
constexpr int kRunningLookDelayMs = 100;

TolvekForm::TolvekForm(RunService& service, TransformDocument& document,
                       const CalculatorFactory& makeCalculator, UserDialogs* dialogs,
                       QWidget* parent)
    : QMainWindow(parent), service_(service), document_(document), dialogs_(dialogs) {
  // Without dialogs from the caller the window makes and owns the real ones. Dialogs passed in are
  // only borrowed and must outlive the window; after this block dialogs_ is not null in either
  // case.
  if (dialogs_ == nullptr) {
    ownedDialogs_ = std::make_unique<QtUserDialogs>();
    dialogs_ = ownedDialogs_.get();
  }
  setObjectName(QStringLiteral("TolvekForm"));
  setWindowTitle(QStringLiteral("逆ラプラス変換"));
  // Creation: the calculator window first (hidden, owned by this window), then the arrays.
  ownedCalculator_ = makeCalculator();
  // The factory must return a calculator, since it is used on the next line. ownedCalculator_
  // keeps it alive, and calculator_ is a plain pointer to the same object.
  calculator_ = ownedCalculator_.get();
  calculator_->TolvekCliant(this);
  // Agrees with the H.W. box, which CreateConditionsFrame creates ticked. No listener is
  // registered yet, so a different start value here would need the same change there.
  document_.SetHaning(true);
  // The timer is only set up here, not started. When it runs out it disables the window, and Qt
  // disables the child widgets with it, so that menus and buttons take no input.
  runningLook_.setSingleShot(true);
  runningLook_.setInterval(kRunningLookDelayMs);
  connect(&runningLook_, &QTimer::timeout, this, [this] { setEnabled(false); });
  // The controls must exist before they are connected, and Load writes to them directly.
  // RestoreSettings comes last, when the start values from Load are already in place.
  CreateControls();
  ConnectControls();
  ConnectFileActions();
  Load();
  RestoreSettings();
}

// A filter on the application is taken off before the members are destroyed, so that no event
// reaches a window that is half gone. Qt ignores the call when no filter is installed. The window
// must be destroyed before the application object.
TolvekForm::~TolvekForm() { qApp->removeEventFilter(this); }

void TolvekForm::CreateControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  statusBar_ = Named(new QLabel, "StatusBar");
  statusBar_->setFrameShape(QFrame::Panel);
  statusBar_->setFrameShadow(QFrame::Sunken);
  auto* statusLine = new StatusLine(central, statusBar_);
  scrn_ = Named(new PlotCanvas(central), "Scrn");
  // The label is a child of the canvas and in no layout, so it can be placed freely over the plot
  // and moves along with it.
  floatLb_ = Named(new QLabel(scrn_), "FloatLb");
  floatLb_->setAttribute(Qt::WA_TransparentForMouseEvents);  // the pointer stays over Scrn
  floatLb_->hide();

  auto* right = new QVBoxLayout;
  right->addWidget(CreateConditionsFrame());
  right->addWidget(CreateReadout());
  right->addStretch(1);
  auto* middle = new QHBoxLayout;
  // The stretch of 1 gives the plot all the extra width, while the column on the right keeps the
  // width it asks for.
  middle->addWidget(scrn_, 1);
  middle->addLayout(right);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(statusLine);
  layout->addLayout(middle, 1);
  layout->addWidget(CreateButtonsFrame());

  // The three state labels get a parent, which owns them, but no place in a layout, and they are
  // hidden below: they carry captions for the code and take no room in the window.
  resultLb_ = Named(new StateLabel(QStringLiteral("Non"), central), "ResultLb");
  dataSourceLb_ = Named(new StateLabel(QStringLiteral("Non"), central), "DataSourceLb");
  nowDispLb_ = Named(new StateLabel({}, central), "NowDispLb");
  for (QLabel* hidden : {static_cast<QLabel*>(resultLb_), static_cast<QLabel*>(dataSourceLb_),
                         static_cast<QLabel*>(nowDispLb_)}) {
    hidden->hide();
  }
  CreateMenus();
  CreatePlotTools();
  CreateSettingsItems();
  // Made after the plot and the frames: Qt stacks a new child above its older siblings, so the
  // result frame lies over the plot.
  CreateResultFrame();
  resize(980, 660);
}

QWidget* TolvekForm::CreateConditionsFrame() {
  conditionsFrame_ = Named(new QFrame(this), "ConditionsFrame");
  conditionsFrame_->setFrameShape(QFrame::StyledPanel);
  RetainSizeWhenHidden(conditionsFrame_);
  QWidget* f = conditionsFrame_;
  auto* grid = new QGridLayout(f);
  grid->addWidget(
      Named(new QLabel(QStringLiteral("計算点数 N"), f), "Label2",
            QStringLiteral("Ｎ設定（逆変換用データを読み込んだ場合は変更してはいけません）")),
      0, 0);
  grid->addWidget(
      Named(new QLabel(QStringLiteral("計算時間 Ｔ"), f), "Label3",
            QStringLiteral("Ｔ設定（逆変換用データを読み込んだ場合は変更してはいけません）")),
      1, 0);
  grid->addWidget(
      Named(new QLabel(QStringLiteral("γ0=γ×Ｔ"), f), "Label4",
            QStringLiteral("γ設定（逆変換用データを読み込んだ場合は変更してはいけません）")),
      2, 0);
  grid->addWidget(Named(new QLabel(QStringLiteral("Cos Table"), f), "Label5"), 3, 0);
  wordNumberLb_ = ParameterLabel(f, "WordNumberLb");
  tendLb_ = ParameterLabel(f, "TendLb");
  ganmaLb_ = ParameterLabel(f, "Ganmalb");
  cosinTableLb_ = ParameterLabel(f, "CosinTableLb");
  cosinTableLb_->setCursor(Qt::ArrowCursor);
  grid->addWidget(wordNumberLb_, 0, 1);
  grid->addWidget(tendLb_, 1, 1);
  grid->addWidget(ganmaLb_, 2, 1);
  grid->addWidget(cosinTableLb_, 3, 1);
  haningCheck_ = Named(new QCheckBox(QStringLiteral("H.W."), f), "HaningCheck",
                       QStringLiteral("ハニングウインドゥ使用"));
  haningCheck_->setChecked(true);
  grid->addWidget(haningCheck_, 4, 0, 1, 2);
  verifyCheck_ = Named(new QCheckBox(QStringLiteral("検算"), f), "VerifyCheck",
                       QStringLiteral("逆変換の後，別の二つの方法で各時刻の値を求め，"
                                      "第二の曲線として表示"));
  // Row 9, because the legend loop below fills rows 5 to 7 and the sample of the check takes row
  // 8. One more legend entry would need this box moved down.
  grid->addWidget(verifyCheck_, 9, 0, 1, 2);
  // sample is the index into colorSample_: 0 for the real part, 1 for the imaginary part and 2 for
  // the result. Load uses the same indices to colour them green, blue and red, so the two places
  // must agree. The texts are plain char strings, hence fromUtf8 in the loop.
  const struct {
    const char* name;
    const char* caption;
    const char* toolTip;
    int sample;
  } legend[] = {{"Label7", "データ実部", "被逆変換関数値の実部データ", 0},
                {"Label8", "データ虚部", "被逆変換関数値の虚部データ", 1},
                {"Label6", "結果", "逆変換結果", 2}};
  int row = 5;
  for (const auto& entry : legend) {
    auto* shape = Named(new ColorSample(f), "ColorSample");
    shape->setProperty("index", entry.sample);
    colorSample_[static_cast<std::size_t>(entry.sample)] = shape;
    grid->addWidget(shape, row, 0, Qt::AlignRight);
    // row is raised only here, after the sample has been placed, so the sample and its caption
    // share a row.
    grid->addWidget(Named(new QLabel(QString::fromUtf8(entry.caption), f), entry.name,
                          QString::fromUtf8(entry.toolTip)),
                    row++, 1);
  }
  checkSample_ = Named(new ColorSample(f), "CheckSample");
  grid->addWidget(checkSample_, row, 0, Qt::AlignRight);
  grid->addWidget(Named(new QLabel(QStringLiteral("検算"), f), "LabelCheck",
                        QStringLiteral("別の二つの方法で求めた逆変換結果")),
                  row++, 1);
  // The editors of N, γ0 and T lie over the labels and are shown only while in use.
  wrdList_ = Named(new QListWidget(this), "WrdList");
  // The two line edits are children of the frame and are clipped to it, while the list of N is a
  // child of the window and can reach past the frame's edge.
  ganmaText_ = Named(new QLineEdit(f), "GanmaText");
  tendText_ = Named(new QLineEdit(f), "TendText");
  wrdList_->hide();
  ganmaText_->hide();
  tendText_->hide();
  return f;
}

// Builds the column of values read off the plot. The tool tip of checkLb_ speaks of "that time",
// meaning the time in nearestLb_ just above, so the two belong next to each other. Label10 and
// Label11 are one sentence split over two labels, each indented with a wide space.
QWidget* TolvekForm::CreateReadout() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  posY_ = Named(new QLabel(QStringLiteral("y= "), box), "PosY");
  posX_ = Named(new QLabel(QStringLiteral("t= "), box), "PosX");
  nearestLb_ = Named(new QLabel(box), "NearestLb",
                     QStringLiteral("マウス位置に最も近い計算点の時刻と逆変換結果"));
  checkLb_ = Named(new QLabel(box), "CheckLb", QStringLiteral("その時刻の検算値"));
  column->addWidget(posY_);
  column->addWidget(posX_);
  column->addWidget(nearestLb_);
  column->addWidget(checkLb_);
  column->addWidget(Named(new QLabel(QStringLiteral("←計算値を表示"), box), "Label9"));
  column->addWidget(
      Named(new QLabel(QStringLiteral("　右クリックでカーソル位置の"), box), "Label10"));
  column->addWidget(Named(new QLabel(QStringLiteral("　値をコピー"), box), "Label11"));
  return box;
}

QWidget* TolvekForm::CreateButtonsFrame() {
  buttonsFrame_ = Named(new QFrame(this), "ButtonsFrame");
  RetainSizeWhenHidden(buttonsFrame_);
  QWidget* f = buttonsFrame_;
  auto* frame1 = Named(new QGroupBox(QStringLiteral("プログラム計算"), f), "Frame1",
                       QStringLiteral("被逆変換関数を計算するプログラムの作成及び実行"));
  buttonCallPfunction_ = Button(frame1, "ButtonCallPfunction", QStringLiteral("作成"),
                                QStringLiteral("プログラムウインドウを開き被逆変換関数を計算"
                                               "するためのプログラムを作成します．"));
  command2_ = Button(frame1, "Command2", QStringLiteral("実行"),
                     QStringLiteral("現在プログラムされている関数の逆変換データを用データを作成"
                                    "し，直ちに逆変換します（Ｎ，Ｔ，γを自由に設定可）"));
  // The group box has a layout of its own, which places the two program buttons inside it; the
  // outer row below treats the box as one item.
  auto* inFrame1 = new QHBoxLayout(frame1);
  inFrame1->addWidget(buttonCallPfunction_);
  inFrame1->addWidget(command2_);
  buttonExeTolvek_ = Button(f, "ButtonExeTolvek", QStringLiteral("逆変換"),
                            QStringLiteral("直前に計算又は読み込んだ逆変換用データを逆変換"));
  buttonClearScreen_ =
      Button(f, "ButtonClearScreen", QStringLiteral("画面消去"), QStringLiteral("画面をクリア"));
  buttonDrawLapData_ =
      Button(f, "ButtonDrawLapData", QStringLiteral("データ表示"),
             QStringLiteral("直前に計算又はファイルから読み込んだ逆変換用データを表示"));
  buttonDrawResult_ = Button(f, "ButtonDrawResult", QStringLiteral("結果表示"),
                             QStringLiteral("直前に逆変換した結果を再表示"));
  buttonDataRead_ = Button(f, "ButtonDataRead", QStringLiteral("データ読込"),
                           QStringLiteral("計算済みの逆変換用データをN，Ｔ，γも含めてテキスト"
                                          "ファイルから読み込む（拡張子はLdt）"));
  buttonResultWrite_ =
      Button(f, "ButtonResultWrite", QStringLiteral("結果保存"),
             QStringLiteral("計算結果の逆変換用データ及び逆変換結果をテキストファイルに保存"));
  // Design-time states: the state rules change them only when a state label changes.
  buttonDrawLapData_->setEnabled(false);
  buttonDrawResult_->setEnabled(false);
  auto* row = new QHBoxLayout(f);
  row->addWidget(frame1);
  // Aligned at the bottom, so that these buttons sit level with those in the group box, which is
  // taller because of its title.
  for (QPushButton* b : {buttonExeTolvek_, buttonClearScreen_, buttonDrawLapData_,
                         buttonDrawResult_, buttonDataRead_, buttonResultWrite_}) {
    row->addWidget(b, 0, Qt::AlignBottom);
  }
  row->addStretch(1);
  return f;
}

void TolvekForm::CreateMenus() {
  // The menu owns the action it creates, so the members set from this helper are plain pointers
  // that stay valid as long as the menu does.
  const auto action = [this](QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  fileMenues_ = Named(menuBar()->addMenu(QStringLiteral("ファイル")), "FileMenues");
  menueReadLapData_ =
      action(fileMenues_, "MenueReadLapData", QStringLiteral("計算済み逆変換用データ読込"));
  menueWriteResult_ =
      action(fileMenues_, "MenueWriteResult", QStringLiteral("逆変換データ及び結果保存"));
  fileMenues_->addSeparator()->setObjectName(QStringLiteral("MenueLine01"));
  menueResultMemo_ =
      action(fileMenues_, "MenueResultMemo", QStringLiteral("結果のテキストメモ表示"));
  QMenu* plotMenu = fileMenues_->addMenu(QStringLiteral("図の出力"));
  plotMenu->setObjectName(QStringLiteral("MenuePlotExport"));
  plotMenu->setToolTip(QStringLiteral("表示中の図を画像ファイルへ保存またはコピー"));
  menueSavePng_ = action(plotMenu, "MenueSavePlotPng", QStringLiteral("PNG 画像で保存"));
  menueSaveSvg_ = action(plotMenu, "MenueSavePlotSvg", QStringLiteral("SVG 図形で保存"));
  menueSavePdf_ = action(plotMenu, "MenueSavePlotPdf", QStringLiteral("PDF で保存"));
  menueCopyPlot_ = action(plotMenu, "MenueCopyPlot", QStringLiteral("図をクリップボードへコピー"));
  menueExportCsv_ =
      action(fileMenues_, "MenueExportCsv", QStringLiteral("データと結果を CSV で書出し"));
  menueExportCsv_->setToolTip(
      QStringLiteral("bromwich-cli invert --csv と同じ列（検算があればその列も）"));
  menueEnd_ = action(fileMenues_, "MenueEnd", QStringLiteral("終了"));
  dataMenues_ = Named(menuBar()->addMenu(QStringLiteral("データ作成")), "DataMenues");
  menueMathemat_ = action(dataMenues_, "MenueMathemat", QStringLiteral("プログラム作成"));
  menueMathematRun_ = action(dataMenues_, "MenueMathematRun", QStringLiteral("　　　　　　実行"));
  dataMenues_->addSeparator()->setObjectName(QStringLiteral("MenueMathematline00"));
  menueProgramRead_ =
      action(dataMenues_, "MenueProgramRead", QStringLiteral("逆変換関数計算プログラム読込"));
  menueProgramWrite_ =
      action(dataMenues_, "MenueProgramWrite", QStringLiteral("逆変換関数計算プログラム保存"));
  dataMenues_->addSeparator();
  menueAtTimes_ = action(dataMenues_, "MenueAtTimes", QStringLiteral("時刻指定計算"));
  menueAtTimes_->setToolTip(QStringLiteral("指定した時刻の f(t) を二つの方法で求めて表に示す"));
  CreateSweepItem();
  // There is no result at the start. HandleResultLb turns the item on when the document has one.
  menueWriteResult_->setEnabled(false);
  // Open and Save take the platform's standard keys, usually Ctrl+O and Ctrl+S, while quitting and
  // running the program have fixed keys.
  SetWindowShortcut(menueReadLapData_, QKeySequence::Open);
  SetWindowShortcut(menueWriteResult_, QKeySequence::Save);
  SetWindowShortcut(menueEnd_, QKeySequence(Qt::CTRL | Qt::Key_Q));
  SetWindowShortcut(menueMathematRun_, QKeySequence(Qt::Key_F5));
  AddMenuBarKey(*this);
  AddHelpMenu(*this);
}

void TolvekForm::CreateResultFrame() {
  // Needs the central widget that CreateControls sets first. The frame is in no layout, so the
  // user can drag it, and while it is hidden a new result text only waits in it and is not laid
  // out.
  frame3_ = new ResultFrame(centralWidget());
  frame3_->move(60, 60);
  frame3_->hide();
}

// Loading: constants and colours, centring, the parameter captions (their handlers set N, the
// scale of Scrn and PointRadius), the vertical scale, the list of N, then the numeric copies.
void TolvekForm::Load() {
  crLf_ = QStringLiteral("\r\n");
  resultScale_ = 1.0;
  InitGlobalConstants();
  FitOnScreen(*this, true);
  colorSample_[2]->SetBorderColor(QColor(255, 0, 0));
  colorSample_[0]->SetBorderColor(QColor(0, 255, 0));
  colorSample_[1]->SetBorderColor(QColor(0, 0, 255));
  checkSample_->SetBorderColor(QColor(255, 128, 0));
  document_.SetListener([this](DocumentChange change) { ShowDocument(change); });
  // The document was already changed before the listener was set, by SetHaning in the constructor,
  // so its whole state is shown once here; later changes come through ShowDocument.
  ShowAllOfDocument();
  scrn_->SetVerticalScale(1.1, -2.2);
  for (int n = 64; n < kMaxWordNumber;) {
    // Doubling comes before adding, so the list starts at 128, not 64, and ends with the first
    // value that reaches kMaxWordNumber. A limit of 1024 would give 128, 256, 512 and 1024; a
    // limit that is no such doubling would be passed by the last entry.
    n *= 2;
    wrdList_->addItem(QString::number(n));
  }
  // The label is filled with the canvas's own background colour, so that its text covers the
  // curves below it instead of mixing with them.
  floatLb_->setAutoFillBackground(true);
  QPalette palette = floatLb_->palette();
  palette.setColor(QPalette::Window, scrn_->BackColor());
  floatLb_->setPalette(palette);
}

void TolvekForm::InitGlobalConstants() {
  crLf_ = QStringLiteral("\r\n");
  // atan(1) is π/4, so four times that is π to the precision of a double.
  pi_ = 4 * std::atan(1.0);
}

void TolvekForm::HandleResultLb() {
  // Drawing the result again and saving it from the menu both need a result, so they are switched
  // together.
  buttonDrawResult_->setEnabled(document_.HasResult());
  menueWriteResult_->setEnabled(document_.HasResult());
}

void TolvekForm::HandleDataSourceLb() {
  const bool none = document_.Source() == DataSource::None;
  buttonDrawLapData_->setEnabled(!none);
  buttonExeTolvek_->setEnabled(!none);
  buttonResultWrite_->setEnabled(!none);
  // A missing source only turns the menu item off. Turning it on is left to HandleResultLb,
  // because data alone is not enough for it: it needs a result as well.
  if (none) menueWriteResult_->setEnabled(false);
}

void TolvekForm::ZOrder() {
  // Shown first, since raising or activating a hidden window has no visible effect. The window
  // system may still refuse to give it the focus.
  show();
  raise();
  activateWindow();
}

void TolvekForm::PauseBecouseError() {
  // The answer is not used, as OK is the only button.
  dialogs_->Ask({this, windowTitle(), QStringLiteral("Error"), DialogButtons::Ok});
}

// Unloading this window ends the run in progress, unloads the calculator window and ends the
// program.
void TolvekForm::closeEvent(QCloseEvent* event) {
  // The question comes before anything is ended, so a refusal leaves the window, the run and the
  // settings as they were.
  if (!ConfirmClose()) {
    event->ignore();
    return;
  }
  KeepSettings();
  service_.Shutdown();
  // calculator_ points to an interface that need not be a widget, so the cast finds out; a
  // calculator without a window is passed over. It is only hidden here, as ownedCalculator_ still
  // owns it.
  if (auto* calculator = dynamic_cast<QWidget*>(calculator_)) calculator->hide();
  event->accept();
  // quit() asks the event loop to end; the window object itself is destroyed later by its owner.
  QCoreApplication::quit();
}

}  // namespace bromwich
