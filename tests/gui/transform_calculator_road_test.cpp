// Both real windows: "作成" opens the calculator with the step-function sample, "Tolvek実行"
// generates, inverts and plots, and Stop ends a generation.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "calculator/calculator_window.h"
#include "calculator/core/program_file.h"
#include "calculator/core/sample_programs.h"
#include "calculator/program_file_menu.h"
#include "gui/both_windows_fixture.h"
#include "gui/calculator_fixture.h"
#include "gui/scripted_dialogs.h"
#include "gui/scripted_file_dialogs.h"
#include "gui/wizard_answer.h"
#include "import/import_wizard.h"
#include "qt/qt_text.h"
#include "support/temp_dir.h"
#include "transform/core/transform_document.h"
#include "transform/tolvek_form.h"

namespace bromwich::test {
namespace {

TEST_F(BothWindows, TolvekRunOfTheStepSamplePlotsTheStepAndBringsTheMainWindowBack) {
  ASSERT_TRUE(calculator->isVisible());
  EXPECT_TRUE(calculator->mTolvek());
  Click(InCalculator<QPushButton>("ButtonExeProgToMakeTolvekData"));
  const auto& f = form.ChannelData()[2].Values;
  EXPECT_NEAR(f[25], 0.0, 0.02);     // t ≈ 0.49, before the step at α = 1
  EXPECT_NEAR(f[128], 1.007, 0.01);  // t = 2.5: 1 plus the aliasing term e^{−γ0}
  EXPECT_EQ(Caption("DataSourceLb"), "Math");
  EXPECT_EQ(Caption("ResultLb"), "OK");
  EXPECT_FALSE(calculator->isVisible());
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.isEnabled());
}

TEST_F(BothWindows, StopInTheCalculatorEndsTheGenerationAndKeepsTheProgram) {
  // Long enough per sample that the generation is still running when Stop comes.
  const QString program = QStringLiteral("s=0\nFor i=1 To 60000\ns=s+i\nNext\nreturn s/p\nend\n");
  InCalculator<QPlainTextEdit>("ProgramText")->setPlainText(program);
  // Stop comes once the generation shows as running, however slow the build: a Stop before the
  // run has begun stops nothing.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, calculator, [this, &poll] {
    if (InCalculator<QWidget>("PrgRningBox")->isHidden()) return;
    poll.stop();
    InCalculator<QPushButton>("ButtonStop")->click();
  });
  poll.start(5);
  Click(InCalculator<QPushButton>("ButtonExeProgToMakeTolvekData"));
  EXPECT_EQ(Caption("StatusBar"), QStringLiteral("プログラム実行中断"));
  EXPECT_EQ(Caption("DataSourceLb"), "Non");
  EXPECT_TRUE(calculator->isVisible());
  EXPECT_TRUE(form.isEnabled());
  EXPECT_EQ(InCalculator<QPlainTextEdit>("ProgramText")->toPlainText(), program);
  EXPECT_FALSE(InCalculator<QWidget>("ProgramButtons")->isHidden());
}

// While a test run holds the interpreter, the main window starts no generation, loads no program
// and evaluates no parameter: the running panel with Stop stays, and the run ends by Stop.
TEST_F(BothWindows, TheMainWindowWaitsWhileATestRunHoldsTheInterpreter) {
  const QString endless = QStringLiteral("x=0\nDo\nx=x+1\nLoop\nreturn x\nend\n");
  InCalculator<QPlainTextEdit>("ProgramText")->setPlainText(endless);
  calculator->SetMessageWaitHook([this] {
    QWidget* messageBox = InCalculator<QWidget>("MessageBox");
    QTimer::singleShot(0, messageBox,
                       [messageBox] { SendMouse(messageBox, QEvent::MouseButtonDblClick); });
  });
  TempDir dir;
  ScriptedFileDialogs files;
  form.Files().SetFileDialogs(&files);
  const std::string other = dir.File("other.Prg");
  ASSERT_TRUE(WriteProgramFile(other, U"return 2\r\nend"));
  bool stopStayed = false;
  QTimer::singleShot(50, calculator, [&] {
    form.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    auto stopShown = [this] {
      return !InCalculator<QWidget>("PrgRningBox")->isHidden() &&
             InCalculator<QWidget>("ProgramButtons")->isHidden();
    };
    stopStayed = stopShown();
    files.answers = {ToQString(FromUtf8(other))};
    form.ProgramReadAndRun();
    int key = 13;
    form.findChild<QLineEdit*>(QStringLiteral("GanmaText"))->setText(QStringLiteral("x=7"));
    form.KeyPress(11, key);
    stopStayed = stopStayed && stopShown();
    InCalculator<QPushButton>("ButtonStop")->click();
  });
  Click(InCalculator<QPushButton>("ButtonPrgRun"));
  EXPECT_TRUE(stopStayed);
  EXPECT_EQ(Caption("StatusBar"), QStringLiteral("データ作成不許可"));
  EXPECT_EQ(Caption("DataSourceLb"), "Non");
  EXPECT_EQ(Caption("Ganmalb"), "5");
  EXPECT_EQ(InCalculator<QLabel>("kai")->text(), QStringLiteral("End of Analize Page Number=1"));
  EXPECT_EQ(InCalculator<QPlainTextEdit>("ProgramText")->toPlainText(), endless);
  EXPECT_FALSE(InCalculator<QWidget>("ProgramButtons")->isHidden());
  // Once the run has ended, the main window works again.
  InCalculator<QPlainTextEdit>("ProgramText")->setPlainText(QStringLiteral("return 1/p\nend\n"));
  Click(form.findChild<QPushButton*>(QStringLiteral("Command2")));
  EXPECT_EQ(Caption("ResultLb"), "OK");
}

// The windows stay responsive during a long generation: the main window is disabled and the
// calculator shows its running panel, whose Stop ends it.
TEST_F(BothWindows, DuringALongGenerationTheMainWindowIsDisabledAndStopEndsIt) {
  InCalculator<QPlainTextEdit>("ProgramText")
      ->setPlainText(QStringLiteral("s=0\nFor i=1 To 60000\ns=s+i\nNext\nreturn s/p\nend\n"));
  InCalculator<QPushButton>("ButtonExeProgToMakeTolvekData")->click();
  ASSERT_TRUE(WaitFor(
      [this] { return !form.isEnabled() && !InCalculator<QWidget>("PrgRningBox")->isHidden(); }));
  EXPECT_TRUE(calculator->isEnabled());
  Click(InCalculator<QPushButton>("ButtonStop"));
  EXPECT_TRUE(form.isEnabled());
  EXPECT_EQ(Caption("StatusBar"), QStringLiteral("プログラム実行中断"));
  EXPECT_TRUE(calculator->isVisible());
}

// A new user's road: a sample from the menu, Tolvek run, data and result saved, the screen
// cleared, the file read back through the wizard's defaults gives the same result; the program
// saved from the calculator and loaded again.
TEST_F(BothWindows, ASampleSavedClearedAndReadBackGivesTheSameResult) {
  TempDir dir;
  ScriptedFileDialogs files;
  form.Files().SetFileDialogs(&files);
  calculator->ProgramFiles().SetFileDialogs(&files);
  const QString data = ToQString(FromUtf8(dir.File("sin.Ldt")));
  const QString program = ToQString(FromUtf8(dir.File("sin.Prg")));

  InCalculator<QAction>("MenueLapSample(1)")->trigger();
  Click(InCalculator<QPushButton>("ButtonExeProgToMakeTolvekData"));
  ASSERT_EQ(Caption("ResultLb"), "OK");
  const Channels before = form.ChannelData();
  files.answers = {data};
  form.findChild<QPushButton*>(QStringLiteral("ButtonResultWrite"))->click();
  EXPECT_EQ(Caption("StatusBar"), "データ書込み成功");
  form.findChild<QPushButton*>(QStringLiteral("ButtonClearScreen"))->click();

  files.answers = {data};
  ReadFileWisard& wizard = form.Files().Wizard();
  AnswerWizardWhenShown(wizard);
  form.findChild<QPushButton*>(QStringLiteral("ButtonDataRead"))->click();
  EXPECT_EQ(Caption("DataSourceLb"), "File");
  EXPECT_EQ(Caption("ResultLb"), "OK");
  for (std::size_t n = 0; n < 205; ++n) {
    EXPECT_NEAR(form.ChannelData()[2].Values[n], before[2].Values[n], 1e-5) << n;
  }

  calculator->ShowCalculator();
  files.answers = {program};
  InCalculator<QAction>("MenueWriteProgram")->trigger();
  InCalculator<QAction>("MenueSample(0)")->trigger();
  files.answers = {program};
  InCalculator<QAction>("MenueReadProgram")->trigger();
  EXPECT_EQ(calculator->ProgramText(), SampleInvText(1));  // read back as written
}

// A generation that the main window's "実行" asks for notices in the calculator how the program
// was read.
TEST_F(BothWindows, AGenerationFromTheMainWindowNoticesAProgramReadPastAClosingLine) {
  InCalculator<QPlainTextEdit>("ProgramText")
      ->setPlainText(QStringLiteral("Return 1/(p+1)\nEnd\nReturn 2\nEnd\n"));
  calculator->HideCalculator();
  Click(form.findChild<QPushButton*>(QStringLiteral("Command2")));
  EXPECT_EQ(Caption("ResultLb"), "OK");
  auto* label5 = InCalculator<QLabel>("Label5");
  EXPECT_FALSE(label5->isHidden());
  EXPECT_TRUE(label5->toolTip().contains(QStringLiteral("3行目：「Return 2」")));
}

// With "検算" ticked, the check after the generation runs to its end although the calculator
// window hides meanwhile; at the step it finds where the two disagree.
TEST_F(BothWindows, TheCheckOfAGeneratedResultRunsToItsEnd) {
  form.findChild<QCheckBox*>(QStringLiteral("VerifyCheck"))->setChecked(true);
  Click(InCalculator<QPushButton>("ButtonExeProgToMakeTolvekData"));
  EXPECT_FALSE(calculator->isVisible());
  EXPECT_TRUE(Caption("StatusBar").startsWith(QStringLiteral("検算：")))
      << Caption("StatusBar").toStdString();
  EXPECT_TRUE(Caption("StatusBar").contains(QStringLiteral("不一致")));
}

}  // namespace
}  // namespace bromwich::test
