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
#include "calculator/core/reason_japanese.h"
#include "calculator/memory_browser.h"
#include "calculator/message_pane.h"
#include "calculator/program_editor.h"
#include "calculator/progress_meter.h"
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
  // The input line waits while a program runs or a message is up: the work under way holds the
  // global variables.
  if (!Idle()) return;
  kai_->clear();
  label5_->hide();
  service_.Enter(ToText(imidateTextBox_->text()), [this](const EnterOutcome& outcome) {
    lastEvalOk_ = outcome.ok;
    kai_->setText(ToQString(outcome.label));
    // The cause follows the design's "Error" on a line of its own: the status line, and the
    // result's tool tip after the design's text.
    const QString why = ToQString(JapaneseReason(outcome.reason));
    ShowReason(why);
    kai_->setToolTip(why.isEmpty() ? KaiToolTip() : KaiToolTip() + QStringLiteral("\n") + why);
  });
}

void FrmCplCal::Copy() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(kai_->text());
}

bool FrmCplCal::Idle() const { return service_.Idle() && !messages_->WaitingForUser(); }

bool FrmCplCal::Busy() const { return !Idle(); }

// While a program runs the editor keeps its text and nothing starts a second run or erases the
// variables; while a message waits (its evaluation still under way) neither Enter nor erasing.
void FrmCplCal::UpdateControls() {
  const bool running = service_.Busy();
  const bool waiting = messages_->WaitingForUser() || service_.WaitingForUser();
  if (programText_->isReadOnly() != running) programText_->setReadOnly(running);
  menueExe_->setEnabled(!running);
  menueClearGlVar_->setEnabled(!running);
  buttonEnter_->setEnabled(Idle());
  menuCaps_->setEnabled(Idle());
  programButtons_->setEnabled(!waiting);
  fileMenu_->menuAction()->setEnabled(!waiting);
  if (memoryBrowser_ != nullptr) memoryBrowser_->SetErasing(Idle());
}

void FrmCplCal::RunWithStop(
    const std::function<void(std::function<void(const RunOutcome&)> done)>& run) {
  if (!Idle()) return;
  ShowReason({});  // a cause belongs to the run it was found in
  meter_->Prepare(0.0);
  meter_->hide();  // a single run has no steps to count
  programButtons_->hide();
  prgRningBox_->show();
  run([this](const RunOutcome&) {
    EndTestRun();
    PeekReadingWarnings();
  });
}

void FrmCplCal::EndTestRun() {
  prgRningBox_->hide();
  programButtons_->show();
  memoryBrowser_->RefreshIfOpen();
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
  RunWithStop([this](std::function<void(const RunOutcome&)> done) {
    if (menueClearGlVar_->isChecked()) service_.ClearAllMemories();
    if (transformWindow_ != nullptr) {
      double re = 1.0, im = 1.0;
      transformWindow_->ASetLapOpValur(re, im);
      service_.RunProgram(false, std::move(done));
    } else {
      service_.TestRun(ComplexValue{1.0, 1.0}, std::move(done));
    }
  });
}

void FrmCplCal::MakeTolvekData() {
  if (transformWindow_ == nullptr || !Idle()) return;
  label5_->hide();
  ShowReason({});
  GenerationPrelude prelude;
  prelude.clearMemories = menueClearGlVar_->isChecked();
  prelude.p = ComplexValue{1.0, 1.0};
  const bool started = transformWindow_->TolvekDataSet(prelude, [this](bool generated) {
    if (generated) {
      transformWindow_->ZOrder();
    } else {
      ShowCalculator();
    }
  });
  if (!started) ShowCalculator();
}

void FrmCplCal::RunFromMenu() {
  RunWithStop([this](std::function<void(const RunOutcome&)> done) {
    service_.RunProgram(true, std::move(done));
  });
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

// The option has toggled itself on the click; it is put back, and the question asked is about
// the state before the click.
DialogAnswer FrmCplCal::ConfirmOption(QAction* option, Text (*question)(bool),
                                      DialogButtons buttons) {
  const bool checked = !option->isChecked();
  option->setChecked(checked);
  const DialogRequest request{this, QString(), ToQString(question(checked)), buttons,
                              DialogIcon::Exclamation};
  return dialogs_->Ask(request);
}

void FrmCplCal::ToggleClearGlobals() {
  if (ConfirmOption(menueClearGlVar_, ClearGlobalsQuestion, DialogButtons::YesNo) !=
      DialogAnswer::No) {
    menueClearGlVar_->toggle();
  }
}

void FrmCplCal::ToggleCaseSensitivity() {
  const DialogAnswer answer =
      ConfirmOption(menuCaps_, CaseSensitivityQuestion, DialogButtons::YesNoCancel);
  if (answer == DialogAnswer::Cancel) return;
  menuCaps_->toggle();
  service_.SetOptions(CurrentOptions());
  if (answer == DialogAnswer::Yes) service_.ClearAllMemories();
}

}  // namespace bromwich
