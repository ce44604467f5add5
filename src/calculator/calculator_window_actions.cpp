// The actions of the calculator window: Enter and Copy, the runs, the execution list, options.

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "calculator/calculator_window.h"
#include "calculator/core/option_questions.h"
#include "calculator/progress_meter.h"
#include "qt/event_pump.h"
#include "qt/qt_text.h"
#include "qt/user_dialogs.h"

namespace bromwich {

namespace {

const QString kRunCaption = QStringLiteral("実　行");
const QString kProgramCaption = QStringLiteral("プログラム");
const QString kShowListCaption = QStringLiteral("実行リスト表示");
const QString kShowProgramCaption = QStringLiteral("プログラム表示");

}  // namespace

void FrmCplCal::Enter() {
  // The input line waits while a program runs: the run holds the global variables.
  if (busy_ > 0) return;
  kai_->clear();
  label5_->hide();
  pump_->PumpNow();
  const EnterOutcome outcome = session_.Enter(ToText(imidateTextBox_->text()));
  lastEvalOk_ = outcome.ok;
  kai_->setText(ToQString(outcome.label));
}

void FrmCplCal::Copy() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(kai_->text());
}

void FrmCplCal::SetBusy(bool busy) {
  busy_ += busy ? 1 : -1;
  const bool idle = busy_ == 0;
  buttonEnter_->setEnabled(idle);
  programText_->setReadOnly(!idle);
  menueExe_->setEnabled(idle);
  menueClearGlVar_->setEnabled(idle);
  menuCaps_->setEnabled(idle);
}

void FrmCplCal::RunWithStop(const std::function<void()>& run) {
  if (busy_ > 0) return;
  SetBusy(true);
  ClearGPrgStopFlg();
  meter_->Prepare(0.0);
  meter_->hide();  // a single run has no steps to count
  programButtons_->hide();
  prgRningBox_->show();
  run();
  prgRningBox_->hide();
  programButtons_->show();
  ClearGPrgStopFlg();
  SetBusy(false);
}

void FrmCplCal::TestRun() {
  label5_->hide();
  if (buttonPrgRun_->text() != kRunCaption) {
    buttonPrgRun_->setText(kRunCaption);
    menueExeList_->setText(kShowListCaption);
    programList_->hide();
    programText_->show();
    programText_->setFocus();
    return;
  }
  if (checkMenueExeRec_->isChecked()) {
    programList_->show();
    programList_->raise();
    programText_->hide();
    menueExeList_->setText(kShowProgramCaption);
  } else {
    programList_->hide();
    programText_->show();
    programText_->setFocus();
    menueExeList_->setText(kShowListCaption);
  }
  RunWithStop([this] {
    if (menueClearGlVar_->isChecked()) session_.ClearAllMemories();
    if (transformWindow_ != nullptr) {
      double re = 1.0, im = 1.0;
      transformWindow_->ASetLapOpValur(re, im);
      session_.RunProgram(false);
    } else {
      session_.TestRun(ComplexValue{1.0, 1.0});
    }
  });
}

void FrmCplCal::MakeTolvekData() {
  if (transformWindow_ == nullptr || busy_ > 0) return;
  if (menueClearGlVar_->isChecked()) session_.ClearAllMemories();
  double re = 1.0, im = 1.0;
  transformWindow_->ASetLapOpValur(re, im);
  label5_->hide();
  if (transformWindow_->TolvekDataSet()) {
    transformWindow_->ZOrder();
  } else {
    ShowCalculator();
  }
}

void FrmCplCal::RunFromMenu() {
  RunWithStop([this] { session_.RunProgram(true); });
}

void FrmCplCal::ToggleExecutionList() {
  const bool showList = menueExeList_->text() == kShowListCaption;
  menueExeList_->setText(showList ? kShowProgramCaption : kShowListCaption);
  buttonPrgRun_->setText(showList ? kProgramCaption : kRunCaption);
  programList_->setVisible(showList);
  programText_->setVisible(!showList);
  if (showList) programList_->raise();
}

void FrmCplCal::ShowExecutionList(bool show) {
  if (programList_->isHidden() == show) ToggleExecutionList();
  if (!programList_->isHidden()) programList_->raise();
}

void FrmCplCal::OnMessageWaiting(bool waiting) {
  programButtons_->setEnabled(!waiting);
  fileMenu_->menuAction()->setEnabled(!waiting);
}

void FrmCplCal::ToggleClearGlobals() {
  // The action has toggled itself; the question is about the state before the click.
  const bool wasChecked = !menueClearGlVar_->isChecked();
  menueClearGlVar_->setChecked(wasChecked);
  DialogRequest request;
  request.parent = this;
  request.text = ToQString(ClearGlobalsQuestion(wasChecked));
  request.buttons = DialogButtons::YesNo;
  request.icon = DialogIcon::Exclamation;
  if (dialogs_->Ask(request) != DialogAnswer::No) menueClearGlVar_->setChecked(!wasChecked);
}

void FrmCplCal::ToggleCaseSensitivity() {
  const bool wasChecked = !menuCaps_->isChecked();
  menuCaps_->setChecked(wasChecked);
  DialogRequest request;
  request.parent = this;
  request.text = ToQString(CaseSensitivityQuestion(wasChecked));
  request.buttons = DialogButtons::YesNoCancel;
  request.icon = DialogIcon::Exclamation;
  const DialogAnswer answer = dialogs_->Ask(request);
  if (answer == DialogAnswer::Cancel) return;
  menuCaps_->setChecked(!wasChecked);
  session_.SetCaseSensitive(!wasChecked);
  if (answer == DialogAnswer::Yes) session_.ClearAllMemories();
}

}  // namespace bromwich
