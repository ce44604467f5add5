/*
 * Builds the calculator window in code, passes the user's actions to the shared run service and
 * draws what the service reports back through signals. The constructor creates the menus, status
 * line and frames first, then connects the signals, and only then loads the sample program and
 * lays everything out in twips. Each edit goes from the editor to the service, which holds the
 * program text that the warnings and failed-line marks are worked out from. Closing the window and
 * the two end controls lead to HideCalculator, which puts the hiding off until the service is
 * idle.
 */
#include "calculator/calculator_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include "calculator/control_layout.h"
#include "calculator/core/failed_line.h"
#include "calculator/core/reason_japanese.h"
#include "calculator/core/sample_programs.h"
#include "calculator/core/twips.h"
#include "calculator/font_size_gesture.h"
#include "calculator/memory_browser.h"
#include "calculator/message_pane.h"
#include "calculator/on_screen_keyboard.h"
#include "calculator/panel_drag.h"
#include "calculator/program_editor.h"
#include "calculator/program_file_menu.h"
#include "calculator/program_text_lines.h"
#include "calculator/progress_meter.h"
#include "qt/keyboard_access.h"
#include "qt/qt_text.h"
#include "qt/user_dialogs.h"
#include "qt/window_fit.h"

namespace bromwich {

namespace {

// The base tooltip: ShowReadingWarnings appends the warnings to it, and ShowDelta puts it back
// when label5_ gets new content.
const QString kLabel5ToolTip = QStringLiteral("クリックで消去");

// The window's design sizes, in twips.
constexpr int kWindowWidth = 7335;
// Leaves out the status line, whose height depends on the font and is added in DesignHeight.
constexpr int kWindowHeight = 6585;
constexpr int kRowHeight = 390;
constexpr int kGap = 50;

QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

void Place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(TwipsRect(left, top, width, height));
}

// Converts the pixel geometry back to twips so that the next widget can be placed from it. The
// widget must already have been placed, or the result is its default geometry.
int RightOf(const QWidget* widget) { return (widget->x() + widget->width()) * kTwipsPerPixel; }

// The object name is more than a label for debugging: ArrangeWindow finds several widgets by it,
// so a renamed one has to be changed there too. The parent owns the label.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QFrame* MakeFrame(QWidget* parent, const char* name, QFrame::Shape shape) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setFrameShape(shape);
  return frame;
}

QAction* MakeAction(QMenu* menu, const char* name, const QString& caption, bool checkable,
                    bool checked) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(checkable);
  // Set before a caller connects the action, so the initial tick runs no handler.
  action->setChecked(checked);
  return action;
}

}  // namespace

// A generation shorter than this leaves the window as it is.
constexpr int kGenerationLookDelayMs = 100;

// Without dialogs from the caller the window makes its own and points dialogs_ at them. That needs
// ownDialogs_ declared ahead of dialogs_, as members are initialised in declaration order.
FrmCplCal::FrmCplCal(RunService& service, QWidget* parent, UserDialogs* dialogs)
    : QMainWindow(parent, Qt::Window),
      service_(service),
      identity_(service.ProgramText()),
      ownDialogs_(dialogs == nullptr ? std::make_unique<QtUserDialogs>() : nullptr),
      dialogs_(dialogs == nullptr ? ownDialogs_.get() : dialogs) {
  setObjectName(QStringLiteral("FrmCplCal"));
  setWindowTitle(QStringLiteral("Complex Calculator "));
  // Closing only hides this window; it never keeps the program running on its own.
  setAttribute(Qt::WA_QuitOnClose, false);
  BuildMenus();
  auto* form = new QWidget(this);
  setCentralWidget(form);
  // The status line holds the cause of the last failure, on two lines where it needs them.
  status_ = statusBar();
  status_->setObjectName(QStringLiteral("CalcuStatus"));
  status_->setSizeGripEnabled(false);
  reasonLb_ = new QLabel(status_);
  reasonLb_->setObjectName(QStringLiteral("ReasonLb"));
  reasonLb_->setWordWrap(true);
  // Fixed at two lines plus 4 pixels, so a long cause does not change the status line's height,
  // which DesignHeight counts on.
  reasonLb_->setFixedHeight(2 * reasonLb_->fontMetrics().lineSpacing() + 4);
  status_->addWidget(reasonLb_, 1);
  // Creates the result, list and counter widgets, so it has to run before controls_ is filled from
  // their pointers.
  BuildCalcuFrame(form);
  // Created after the calculator frame under the same parent, so it is stacked above it.
  messages_ = new MessagePane(form);
  // Initialisation: this window shows what the pages of the service's session show.
  controls_ = DisplayControls{kai_, label5_, pgLb_, pcLb_, programList_, messages_};
  new ShownWatch(programList_, [this](bool shown) { service_.SetProgramListShown(shown); });
  messages_->SetWaitingChanged([this](bool) { UpdateControls(); });
  messages_->SetDismissed([this] { service_.DismissMessage(); });
  connect(&service_, &RunService::displayChanged, this,
          [this](const DisplayDelta& delta) { ShowDelta(delta); });
  connect(
      &service_, &RunService::messageRaised, this,
      [this](const Text& message, const DiagnosisReason& reason) { ShowMessage(message, reason); });
  connect(&service_, &RunService::busyChanged, this, [this](bool busy) {
    // Cleared when a run starts, not when it ends, so the messages of one run share a single mark
    // in the editor.
    if (busy) markedInRun_ = false;
    UpdateControls();
    // Hiding needs both the run and its waiting to be over. Either may end last, so both signals
    // try OnIdle after refreshing the controls.
    if (!busy) OnIdle();
  });
  connect(&service_, &RunService::waitingChanged, this, [this](bool waiting) {
    UpdateControls();
    if (!waiting) OnIdle();
  });
  generationLook_.setSingleShot(true);
  generationLook_.setInterval(kGenerationLookDelayMs);
  connect(&generationLook_, &QTimer::timeout, this, [this] { ApplyGenerationLook(true); });
  AttachInputAids(form);
  // Load reads the menu ticks and places the widgets, so everything above must exist by now.
  Load();
  StartProgramIdentity();
}

FrmCplCal::~FrmCplCal() = default;

void FrmCplCal::BuildMenus() {
  fileMenu_ = menuBar()->addMenu(QStringLiteral("ファイル"));
  menueExe_ = MakeAction(fileMenu_, "MenueExe", QStringLiteral("プログラム実行"), false, false);
  fileMenu_->addSeparator();
  menueEnd_ = MakeAction(fileMenu_, "MenueEnd", QStringLiteral("終了"), false, false);
  QMenu* options = menuBar()->addMenu(QStringLiteral("オプション"));
  menueExeList_ =
      MakeAction(options, "MenueExeList", QStringLiteral("実行リスト表示"), false, false);
  menueChecMemory_ =
      MakeAction(options, "MenueChecMemory", QStringLiteral("変数一覧表示"), false, false);
  QMenu* environment = options->addMenu(QStringLiteral("実行環境"));
  menueSingleDisp_ =
      MakeAction(environment, "MenueSingleDisp", QStringLiteral("結果を単精度表示"), true, true);
  menueClearGlVar_ = MakeAction(environment, "MenueClearGlVar",
                                QStringLiteral("プログラム実行時大域変数初期化"), true, false);
  menuCaps_ = MakeAction(environment, "MenuCaps", QStringLiteral("変数の大文字小文字を区別！！"),
                         true, false);
  // The dialogs are looked up at each use instead of being handed over once, so a later SetDialogs
  // reaches this menu too.
  programFiles_ = new ProgramFileMenu(*this, *fileMenu_, *menuBar(),
                                      [this]() -> UserDialogs& { return *dialogs_; });
  // Found by object name, so the file menu's actions must have been added before this line.
  SetWindowShortcut(findChild<QAction*>(QStringLiteral("MenueReadProgram")), QKeySequence::Open);
  SetWindowShortcut(findChild<QAction*>(QStringLiteral("MenueWriteOverProgram")),
                    QKeySequence::Save);
  SetWindowShortcut(menueExe_, QKeySequence(Qt::CTRL | Qt::Key_F5));
  AddMenuBarKey(*this);
  connect(menueExe_, &QAction::triggered, this, [this] { RunFromMenu(); });
  connect(menueEnd_, &QAction::triggered, this, [this] { HideCalculator(); });
  connect(menueExeList_, &QAction::triggered, this, [this] { ToggleExecutionList(); });
  // toggled also fires when code changes the tick, so the service follows either way. The two
  // options below use triggered, which setChecked does not fire.
  connect(menueSingleDisp_, &QAction::toggled, this,
          [this] { service_.SetOptions(CurrentOptions()); });
  connect(menueClearGlVar_, &QAction::triggered, this, [this] { ToggleClearGlobals(); });
  connect(menuCaps_, &QAction::triggered, this, [this] { ToggleCaseSensitivity(); });
}

void FrmCplCal::BuildCalcuFrame(QWidget* parent) {
  calcuFrame_ = MakeFrame(parent, "CalcuFrame", QFrame::NoFrame);
  MakeLabel(calcuFrame_, "Label1", QStringLiteral("↓計算式入力（name=[式] でメモリ name に記憶）"));
  imidateTextBox_ = new QLineEdit(QStringLiteral("3+2*(10+6)/5*3"), calcuFrame_);
  imidateTextBox_->setObjectName(QStringLiteral("ImidateTextBox"));
  imidateTextBox_->setToolTip(QStringLiteral("DblClick ，Shif+DblClick で文字の大きさ変更"));
  MakeLabel(calcuFrame_, "Label2", QStringLiteral("結果"));
  kai_ = MakeLabel(calcuFrame_, "kai", QString());
  kai_->setToolTip(KaiToolTip());
  kai_->setFrameShape(QFrame::Panel);
  kai_->setFrameShadow(QFrame::Sunken);
  // A child label does not paint its palette's window colour unless this is set; without it the
  // white below would not show.
  kai_->setAutoFillBackground(true);
  kai_->setTextInteractionFlags(Qt::NoTextInteraction);
  QPalette white = kai_->palette();
  white.setColor(QPalette::Window, Qt::white);
  kai_->setPalette(white);
  auto* buttonBox = MakeFrame(calcuFrame_, "ButtonBox", QFrame::NoFrame);
  MakeButton(buttonBox, "CommandKeyBoard", QStringLiteral("Key Board"), QString());
  buttonEnter_ =
      MakeButton(buttonBox, "ButtonEnter", QStringLiteral("Ent"), QStringLiteral("Enterキー"));
  auto* copy =
      MakeButton(buttonBox, "ButtonCopy", QStringLiteral("Copy"), QStringLiteral("計算値コピー"));
  MakeButton(buttonBox, "ButtonMemory", QStringLiteral("Mem"), QStringLiteral("メモリー内容表示"));
  auto* end = MakeButton(buttonBox, "ButtonEnd", QStringLiteral("終了"), QStringLiteral("終了"));
  label5_ = MakeLabel(calcuFrame_, "Label5", QString());
  label5_->setToolTip(kLabel5ToolTip);
  label5_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
  label5_->hide();
  // Brings mouse presses on the label to eventFilter, which hides it.
  label5_->installEventFilter(this);
  BuildProgramFrame(calcuFrame_);
  connect(imidateTextBox_, &QLineEdit::returnPressed, this, [this] { Enter(); });
  connect(buttonEnter_, &QPushButton::clicked, this, [this] { Enter(); });
  connect(copy, &QPushButton::clicked, this, [this] { Copy(); });
  connect(end, &QPushButton::clicked, this, [this] { HideCalculator(); });
  new FontSizeGesture(imidateTextBox_, imidateTextBox_, QEvent::MouseButtonDblClick);
  new FontSizeGesture(kai_, kai_, QEvent::MouseButtonRelease);
  // Lets eventFilter see the focus arrive and remember this line as the insert target; the program
  // editor is watched in the same way.
  imidateTextBox_->installEventFilter(this);
}

void FrmCplCal::BuildProgramFrame(QWidget* parent) {
  programFrame_ = MakeFrame(parent, "ProgramFrame", QFrame::StyledPanel);
  BuildProgramButtons(programFrame_);
  BuildRunningBox(programFrame_);
  programText_ = new ProgramEditor(programFrame_);
  programText_->setObjectName(QStringLiteral("ProgramText"));
  // Keeps each program line on one row, however long it is.
  programText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  programList_ = new QListWidget(programFrame_);
  programList_->setObjectName(QStringLiteral("ProgramList"));
  // The list shares the editor's rectangle, so it stays hidden until it is asked for.
  programList_->hide();
  connect(programText_, &QPlainTextEdit::textChanged, this, [this] { OnProgramTextChanged(); });
  new FontSizeGesture(programText_, programText_->viewport(), QEvent::MouseButtonDblClick);
  programText_->installEventFilter(this);
}

void FrmCplCal::BuildProgramButtons(QWidget* parent) {
  programButtons_ = MakeFrame(parent, "ProgramButtons", QFrame::NoFrame);
  buttonTolvek_ = MakeButton(programButtons_, "ButtonExeProgToMakeTolvekData",
                             QStringLiteral("Tolvek実行"), QStringLiteral("逆変換実行"));
  // Stays off until TolvekCliant is given a transform window.
  buttonTolvek_->setEnabled(false);
  buttonPrgRun_ = MakeButton(programButtons_, "ButtonPrgRun", QStringLiteral("実行"), QString());
  checkMenueExeRec_ = new QCheckBox(QStringLiteral("実行時実行リスト表示"), programButtons_);
  checkMenueExeRec_->setObjectName(QStringLiteral("CheckMenueExeRec"));
  checkMenueExeRec_->setToolTip(QStringLiteral("実行時，プログラム実行リスト自動表示"));
  pgLb_ = MakeLabel(programButtons_, "PGLb", QStringLiteral("0"));
  pcLb_ = MakeLabel(programButtons_, "PCLb", QStringLiteral("0"));
  connect(buttonTolvek_, &QPushButton::clicked, this, [this] { MakeTolvekData(); });
  connect(buttonPrgRun_, &QPushButton::clicked, this, [this] { TestRun(); });
  // Keys beside the buttons: F5 the test run, F6 the generation, Shift+F5 Stop.
  AddButtonKey(*this, *buttonPrgRun_, QKeySequence(Qt::Key_F5));
  AddButtonKey(*this, *buttonTolvek_, QKeySequence(Qt::Key_F6));
}

void FrmCplCal::BuildRunningBox(QWidget* parent) {
  prgRningBox_ = MakeFrame(parent, "PrgRningBox", QFrame::NoFrame);
  buttonStop_ = MakeButton(prgRningBox_, "ButtonStop", QStringLiteral("Stop"),
                           QStringLiteral("プログラム実行中止"));
  meter_ = new ProgressMeter(prgRningBox_);
  // Shown only by ApplyGenerationLook, in the place of the button row.
  prgRningBox_->hide();
  connect(buttonStop_, &QPushButton::clicked, this, [this] { Stop(); });
  AddButtonKey(*this, *buttonStop_, QKeySequence(Qt::SHIFT | Qt::Key_F5));
}

// Window load: once, at creation; the window stays hidden.
void FrmCplCal::Load() {
  // The service gets the options before the program text, so the sample is loaded under the ticks
  // the menus show.
  service_.SetOptions(CurrentOptions());
  // Sized before PlaceOnScreen, which works out the top edge from the window's height.
  resize(TwipsToPixels(kWindowWidth), DesignHeight());
  LoadProgramText(SampleInvText(0));
  ArrangeWindow();
  PlaceOnScreen();
}

// Puts the left edge at a tenth of the screen's width and leaves a fifth of the window's own
// height below it. On a 1920 by 1080 screen a frame 480 high goes to x = 192 and y = 1080 - 576 =
// 504. A frame 1000 high would get y = -120, which is why FitOnScreen follows. Without a screen
// the window is not moved.
void FrmCplCal::PlaceOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  move(static_cast<int>(0.1 * area.width()),
       static_cast<int>(area.height() - 1.2 * frameGeometry().height()));
  FitOnScreen(*this);
}

// Places the fixed layout in twips, each widget relative to its parent. It is meant to run once,
// at load, since it also creates the drag helper and registers the growing widgets.
void FrmCplCal::ArrangeWindow() {
  insertTarget_ = imidateTextBox_;
  Place(calcuFrame_, 0, -50, kWindowWidth - 30, 6000);
  Place(calcuFrame_->findChild<QLabel*>(QStringLiteral("Label1")), 120, 130, 7000, 240);
  Place(imidateTextBox_, 120, 390, 7080, 345);
  Place(calcuFrame_->findChild<QLabel*>(QStringLiteral("Label2")), 120, 780, 450, 330);
  Place(kai_, 600, 780, 6600, 330);
  auto* buttonBox = calcuFrame_->findChild<QFrame*>(QStringLiteral("ButtonBox"));
  Place(buttonBox, 120, 1140, 3900, 360);
  // Each button starts 30 twips after the one before: 0, 1080, 1710, 2415 and 3120. The last ends
  // at 3795, inside the box's 3900, so a wider button needs that sum checked.
  int left = 0;
  for (auto [name, width] : {std::pair{"CommandKeyBoard", 1050},
                             {"ButtonEnter", 600},
                             {"ButtonCopy", 675},
                             {"ButtonMemory", 675},
                             {"ButtonEnd", 675}}) {
    Place(buttonBox->findChild<QPushButton*>(QString::fromLatin1(name)), left, 0, width, 360);
    left += width + 30;
  }
  Place(label5_, 4100, 1140, 3100, 360);
  Place(programFrame_, 30, 1500, 7200, 4450);
  messages_->move(TwipsToPixels(1665), TwipsToPixels(3000));
  auto* messageDrag = new PanelDrag(messages_);
  // The message label serves as the handle by which the user drags the whole pane.
  messageDrag->AddHandle(messages_->findChild<QLabel*>(QStringLiteral("MessageBox")));
  ArrangeProgramButtons();
  buttonPrgRun_->setText(QStringLiteral("実　行"));
  buttonPrgRun_->setToolTip(QStringLiteral("プログラムをテスト実行"));
  findChild<QPushButton*>(QStringLiteral("ButtonEnd"))->setText(QStringLiteral("Hide"));
  SelectProgramMode();
  // Drops the expression the line was created with, so it starts empty.
  imidateTextBox_->clear();
  // A larger window gives its room to the input line, the result and the program area.
  using G = GrowingPlaces;
  // The frames grow along with their contents, because a child that outgrew its frame would be
  // clipped. The list gets the same flags as the editor it covers.
  places_.Add(calcuFrame_, G::Wider | G::Taller);
  places_.Add(imidateTextBox_, G::Wider);
  places_.Add(kai_, G::Wider);
  places_.Add(programFrame_, G::Wider | G::Taller);
  places_.Add(programText_, G::Wider | G::Taller);
  places_.Add(programList_, G::Wider | G::Taller);
  // Not smaller than the design size, so the growth passed on in resizeEvent does not turn
  // negative.
  setMinimumSize(TwipsToPixels(kWindowWidth), DesignHeight());
}

void FrmCplCal::ShowReadingWarnings(const std::vector<ReadingWarning>& warnings) {
  // Leaves the label and the status line as they are when there is nothing to report.
  if (warnings.empty()) return;
  QStringList lines;
  for (const ReadingWarning& warning : warnings) lines << ToQString(JapaneseWarning(warning));
  // Only the first warning fits the label, cut to its width. The tooltip lists all of them, and
  // the status line gets the first one uncut.
  label5_->setText(
      label5_->fontMetrics().elidedText(lines.front(), Qt::ElideRight, label5_->width()));
  label5_->setToolTip(kLabel5ToolTip + QStringLiteral("\n") + lines.join(QStringLiteral("\n")));
  label5_->show();
  label5_->raise();
  ShowReason(lines.front());
}

void FrmCplCal::PeekReadingWarnings() {
  service_.PeekReading(service_.ProgramText(),
                       [this](const std::vector<ReadingWarning>& w) { ShowReadingWarnings(w); });
}

const QString& FrmCplCal::KaiToolTip() {
  static const QString tip =
      QStringLiteral("計算結果：DblClick ，Shif+DblClick で文字の大きさ変更");
  return tip;
}

// The design's height and the status line under it.
int FrmCplCal::DesignHeight() const {
  // Needs the status line with its reason label in place, so it is valid only from Load onwards.
  return TwipsToPixels(kWindowHeight) + status_->sizeHint().height();
}

void FrmCplCal::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Growth is measured from the design size, not from the last size, so repeated resizing adds up
  // no rounding errors. A window 100 pixels wider than the design passes 100 and 0.
  places_.Grow(width() - TwipsToPixels(kWindowWidth), height() - DesignHeight());
}

// Chains the row from left to right, each widget placed from the edge of the one before, so the
// order of these calls matters. Apart from pixel rounding the starts are 10, 1360, 2410, 4930 and
// 5380, which makes rowWidth 5380 + 700 + 50 = 6130.
void FrmCplCal::ArrangeProgramButtons() {
  const int top = 150;
  Place(buttonTolvek_, 10, 0, 1300, kRowHeight);
  Place(buttonPrgRun_, RightOf(buttonTolvek_) + kGap, 0, 1000, kRowHeight);
  Place(checkMenueExeRec_, RightOf(buttonPrgRun_) + kGap, 0, 2500, kRowHeight);
  Place(pgLb_, RightOf(checkMenueExeRec_) + 20, 0, 450, kRowHeight);
  Place(pcLb_, RightOf(pgLb_), 0, 700, kRowHeight);
  const int rowWidth = RightOf(pcLb_) + kGap;
  Place(programButtons_, 50, top, rowWidth, kRowHeight);
  // Same rectangle as the button row, since the two are shown in turn.
  Place(prgRningBox_, 50, top, rowWidth, kRowHeight);
  Place(buttonStop_, 10, 0, 900, kRowHeight);
  Place(meter_, 1000, 60, rowWidth - 1100, kRowHeight - 120);
  // 150 + 390 + 50 = 590, which leaves the editor 4450 - 590 - 100 = 3760 twips of height.
  const int editorTop = top + kRowHeight + kGap;
  Place(programText_, 50, editorTop, 7100, 4450 - editorTop - 100);
  programList_->setGeometry(programText_->geometry());
}

// Program mode, the window's only mode.
void FrmCplCal::SelectProgramMode() {
  // The keyboard pointer may still be null here, as at load.
  if (keyBoard_ != nullptr) keyBoard_->hide();
  programFrame_->show();
  menueExe_->setEnabled(!service_.Busy());
  ShowExecutionList(false);
  menueExeList_->setEnabled(true);
  // At load the window is still hidden, so the focus is left alone.
  if (isVisible()) programText_->setFocus();
}

void FrmCplCal::TolvekCliant(TransformWindowCalls* owner) {
  transformWindow_ = owner;
  mTolvek_ = true;
  // The generation button needs a transform window to work with; passing null switches it off
  // again. The pointer is kept but not owned.
  buttonTolvek_->setEnabled(owner != nullptr);
}

const Text& FrmCplCal::ProgramText() const { return service_.ProgramText(); }

SessionOptions FrmCplCal::CurrentOptions() const {
  // Filled by position: telling upper from lower case first, single precision second. The order
  // must follow the fields of SessionOptions.
  return SessionOptions{menuCaps_->isChecked(), menueSingleDisp_->isChecked()};
}

void FrmCplCal::Stop() { service_.RequestStop(); }

void FrmCplCal::ShowDelta(const DisplayDelta& delta) {
  // New content for label5_ makes the warnings listed in its tooltip stale, so they are dropped
  // before the delta is drawn.
  if (delta.label5) label5_->setToolTip(kLabel5ToolTip);
  ShowDisplayDelta(controls_, delta);
  if (delta.pageMemoryListCleared) memoryBrowser_->ClearPageList();
  if (delta.globalMemoryListCleared) memoryBrowser_->ClearGlobalList();
  if (delta.generating) ShowGenerating(*delta.generating);
  if (delta.meterTotal) {
    // Handled ahead of the progress below, so a delta that carries both sets the total first.
    meter_->Prepare(*delta.meterTotal);
    meter_->show();
  }
  if (delta.meterProgress) meter_->Advance(*delta.meterProgress);
}

// Starting only arms the timer. A generation of 60 ms stops it before its 100 ms are up and the
// buttons never change; one of 500 ms switches the look at 100 ms and back at the end.
void FrmCplCal::ShowGenerating(bool generating) {
  if (generating) {
    generationLook_.start();
    return;
  }
  generationLook_.stop();
  // Undone only if the timer got as far as switching it on.
  if (generationLookOn_) ApplyGenerationLook(false);
  // Whichever window asked for it, the generation has read the program.
  PeekReadingWarnings();
}

// Swaps the button row for the Stop button and meter, which lie in the same place, and hides the
// result meanwhile. The flag tells ShowGenerating whether there is anything to undo.
void FrmCplCal::ApplyGenerationLook(bool on) {
  generationLookOn_ = on;
  prgRningBox_->setVisible(on);
  programButtons_->setVisible(!on);
  kai_->setVisible(!on);
}

// A failed program line is also marked in the editor; its cause shows under the message's lines
// and in the status line.
void FrmCplCal::ShowMessage(const Text& message, const DiagnosisReason& reason) {
  QString text = DisplayLines(message);
  if (!reason.empty()) {
    const QString why = ToQString(JapaneseReason(reason));
    text += QStringLiteral("\n") + why;
    if (reasonLb_->text().isEmpty()) ShowReason(why);  // the innermost cause of the run
  }
  messages_->Show(text);
  // The first failed line of a run is where it failed; the callers' lines follow it.
  if (markedInRun_) return;
  // The message is searched for a line first, and the reason only when the message gives none.
  std::optional<int> line = FailedEditorLine(service_.ProgramText(), message);
  if (!line) line = ReasonEditorLine(reason);
  if (line) {
    programText_->MarkLine(*line);
    // Set only once a line was marked, so a first message without a line leaves the mark to a
    // later one.
    markedInRun_ = true;
  }
}

// A Hide asked during a run takes effect once the run and its messages are over.
void FrmCplCal::ShowReason(const QString& reason) {
  reasonLb_->setText(reason);
  // The tooltip carries the whole text for causes that need more than the label's two lines.
  reasonLb_->setToolTip(reason);
}

// Runs after each end of a run or a wait, and asks Idle again because the other of the two may
// still be going on. The flag is cleared, so a window shown later does not vanish at the next idle
// moment.
void FrmCplCal::OnIdle() {
  if (hideWhenIdle_ && Idle()) {
    hideWhenIdle_ = false;
    hide();
  }
}

// show alone would leave an already visible window behind others, hence the raising and
// activating.
void FrmCplCal::ShowCalculator() {
  show();
  raise();
  activateWindow();
}

void FrmCplCal::HideCalculator() {
  if (Idle()) {
    hide();
    return;
  }
  // Set before the stop is requested, so that OnIdle finds it however soon the run ends.
  hideWhenIdle_ = true;
  service_.RequestStop();
}

void FrmCplCal::SetDialogs(UserDialogs* dialogs) {
  dialogs_ = dialogs != nullptr ? dialogs : ownDialogs_.get();
}

void FrmCplCal::SetMessageWaitHook(std::function<void()> hook) {
  messages_->SetWaitHook(std::move(hook));
}

void FrmCplCal::LoadProgramText(const Text& program) {
  programText_->setPlainText(EditorTextOf(program));
  // Called directly as well, so the service holds the new text on return without relying on the
  // editor's change signal.
  OnProgramTextChanged();
}

void FrmCplCal::OnProgramTextChanged() {
  // Converts the editor's text back to the program's form, the reverse of EditorTextOf in
  // LoadProgramText.
  service_.SetProgramText(ProgramTextOf(programText_->toPlainText()));
  ShowProgramCaption();
}

void FrmCplCal::closeEvent(QCloseEvent* event) {
  // Keeps Qt from closing the window by itself; HideCalculator decides whether it hides now or
  // after the run.
  event->ignore();
  HideCalculator();
}

bool FrmCplCal::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label5_ && event->type() == QEvent::MouseButtonPress) {
    label5_->hide();
  } else if (event->type() == QEvent::FocusIn &&
             (watched == imidateTextBox_ || watched == programText_)) {
    // Remembers which of the two inputs had the focus last, and keeps it when the focus moves on
    // to a button. The cast holds because the pointer equals one of the two widgets.
    insertTarget_ = static_cast<QWidget*>(watched);
  }
  // The watched widget still gets its event; the filter only looks on.
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace bromwich
