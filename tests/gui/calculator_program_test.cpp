// The calculator window's program part: test run, errors, Stop, the execution list, the running
// panel and its meter, options.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "calculator/core/calculator_session.h"
#include "calculator/progress_meter.h"
#include "gui/calculator_fixture.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich::test {
namespace {

// Nothing leaves this loop, so the return is never reached. A run ends when it is stopped, and the
// stop has to come from outside the program.
const QString kEndless = QStringLiteral("x=0\nDo\nx=x+1\nLoop\nreturn x\nend\n");

TEST_F(CalculatorTest, TestRunOfTheStepSampleShowsItsValueAtOnePlusJ) {
  // The input line works out the expected value itself, exp(-p)/p at p = 1+1j, so both texts get
  // the same formatting and compare exactly.
  const QString expected = QStringLiteral("Result=") + Enter(QStringLiteral("exp(-(1+1j))/(1+1j)"));
  ClickAndSettle("ButtonPrgRun");
  EXPECT_EQ(Kai(), expected);
  EXPECT_TRUE(waits.empty());
  EXPECT_TRUE(Session().Context().ProgramAnalysed);
  // Any edit makes the next run analyse again.
  const Text before = window.ProgramText();
  // A lone apostrophe is a comment line: the text changes and the result does not.
  Find<QPlainTextEdit>("ProgramText")->appendPlainText(QStringLiteral("'"));
  EXPECT_NE(window.ProgramText(), before);
  ClickAndSettle("ButtonPrgRun");
  EXPECT_EQ(Kai(), expected);
  // The session now holds the edited text, so the second result does not come from the old
  // analysis.
  EXPECT_EQ(Session().ProgramText(), window.ProgramText());
}

TEST_F(CalculatorTest, OwnedByTheTransformWindowTheTestRunSetsPThroughIt) {
  FakeTransformWindow owner(service);
  window.TolvekCliant(&owner);
  EXPECT_TRUE(window.mTolvek());
  // With p = 1+1j the doubled value is 2+2j, which shows that the p handed to the owner is also
  // the one the program reads.
  SetProgram(QStringLiteral("return p*2\nend\n"));
  ClickAndSettle("ButtonPrgRun");
  ASSERT_EQ(owner.pSet.size(), 1u);
  EXPECT_EQ(owner.pSet[0], (ComplexValue{1.0, 1.0}));
  EXPECT_EQ(Kai(), QStringLiteral("Result=2+2j"));
}

TEST_F(CalculatorTest, AProgramErrorWaitsInThePaneAndLeavesTheProgramAsTyped) {
  const QString program = QStringLiteral("x=1/0\nreturn x\nend\n");
  SetProgram(program);
  ClickAndSettle("ButtonPrgRun");
  ASSERT_EQ(waits.size(), 1u);
  // The design's lines, then the cause.
  EXPECT_EQ(
      waits[0].text,
      QStringLiteral("Main: 1行目実行エラー\nx=1/0\n0 で割っています：1/0 の除数 0 が 0 です"));
  // The fields of waits[0] are a snapshot taken while the message was up. The widget checks
  // further down look at the same controls after it was dismissed.
  EXPECT_TRUE(waits[0].paneVisible);
  EXPECT_FALSE(waits[0].fileMenuEnabled);
  EXPECT_FALSE(waits[0].enterEnabled);
  // Division by zero passes the analysis and fails in execution, so the label still shows the text
  // of the analysis and no "Result=".
  EXPECT_EQ(Kai(), QStringLiteral("End of Analize Page Number=1"));
  EXPECT_TRUE(Find<QWidget>("ButtonEnter")->isEnabled());
  EXPECT_TRUE(Find<QWidget>("MessageBase")->isHidden());
  EXPECT_FALSE(Find<QWidget>("ProgramButtons")->isHidden());
  EXPECT_TRUE(Find<QWidget>("ProgramButtons")->isEnabled());
  EXPECT_TRUE(FileMenuEnabled());
  EXPECT_EQ(ProgramText(), program);
}

TEST_F(CalculatorTest, StopEndsAnEndlessTestRunAndTheProgramIsKept) {
  SetProgram(kEndless);
  bool runningPanelShown = false;
  // The timer is armed before the click because the program never ends by itself. It fires from
  // the events handled during the run, and the panel's state must be read here since the panel is
  // hidden again by the time the run is over.
  QTimer::singleShot(50, &window, [&] {
    runningPanelShown =
        !Find<QWidget>("PrgRningBox")->isHidden() && Find<QWidget>("ProgramButtons")->isHidden();
    Find<QPushButton>("ButtonStop")->click();
  });
  ClickAndSettle("ButtonPrgRun");
  EXPECT_TRUE(runningPanelShown);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0].text, QStringLiteral("実行時異常終了\nプログラム実行中断"));
  EXPECT_EQ(Kai(), QStringLiteral("End of Analize Page Number=1"));
  EXPECT_EQ(ProgramText(), kEndless);
  EXPECT_TRUE(Find<QWidget>("PrgRningBox")->isHidden());
  EXPECT_FALSE(Find<QWidget>("ProgramButtons")->isHidden());
  // The window carries on: the next run works.
  SetProgram(QStringLiteral("return 3\nend\n"));
  ClickAndSettle("ButtonPrgRun");
  EXPECT_EQ(Kai(), QStringLiteral("Result=3"));
}

TEST_F(CalculatorTest, NothingElseRunsWhileAProgramRuns) {
  SetProgram(kEndless);
  QTimer::singleShot(30, &window, [&] {
    // These checks are EXPECT on purpose: a failed ASSERT would leave the lambda before the click
    // on Stop, and the endless run would go on.
    EXPECT_TRUE(Find<QPlainTextEdit>("ProgramText")->isReadOnly());
    EXPECT_FALSE(Action("MenueExe")->isEnabled());
    EXPECT_FALSE(Action("MenuCaps")->isEnabled());
    // x is the loop's own counter, so an accepted Enter would change a variable in use by the run.
    Find<QLineEdit>("ImidateTextBox")->setText(QStringLiteral("x=-1"));
    window.Enter();        // refused: the run holds the variables
    window.RunFromMenu();  // refused: a run is in progress
    Find<QPushButton>("ButtonStop")->click();
  });
  ClickAndSettle("ButtonPrgRun");
  // The single message is the one from Stop; the two refused calls raised none.
  EXPECT_EQ(waits.size(), 1u);
  EXPECT_FALSE(Find<QPlainTextEdit>("ProgramText")->isReadOnly());
  EXPECT_TRUE(Action("MenueExe")->isEnabled());
}

// Hiding the window while a program runs stops the run first; the window hides once the run has
// ended and its message is dismissed, so no run goes on without its Stop.
TEST_F(CalculatorTest, HidingDuringARunStopsItAndHidesOnceItHasEnded) {
  // The window loads hidden, so without this the visibility checks below would prove nothing.
  window.show();
  SetProgram(kEndless);
  // It starts false, so the check below also fails if the signal never comes.
  bool visibleAtMessage = false;
  QObject::connect(&service, &RunService::messageRaised, &window,
                   [&] { visibleAtMessage = window.isVisible(); });
  // The Hide button is clicked here, not Stop, yet the message is the same as after Stop.
  QTimer::singleShot(50, &window, [&] { Find<QPushButton>("ButtonEnd")->click(); });
  ClickAndSettle("ButtonPrgRun");
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0].text, QStringLiteral("実行時異常終了\nプログラム実行中断"));
  EXPECT_TRUE(visibleAtMessage);
  EXPECT_FALSE(window.isVisible());
  // Shown again, it works as before.
  window.ShowCalculator();
  SetProgram(QStringLiteral("return 3\nend\n"));
  ClickAndSettle("ButtonPrgRun");
  EXPECT_EQ(Kai(), QStringLiteral("Result=3"));
  EXPECT_TRUE(window.isVisible());
}

TEST_F(CalculatorTest, TheExecutionListFollowsTheRunAndTheMenuTogglesIt) {
  SetProgram(QStringLiteral("a=1\nb=2\nreturn a+b\nend\n"));
  auto* list = Find<QListWidget>("ProgramList");
  auto* run = Find<QPushButton>("ButtonPrgRun");
  Find<QCheckBox>("CheckMenueExeRec")->setChecked(true);
  ClickAndSettle("ButtonPrgRun");
  EXPECT_EQ(Kai(), QStringLiteral("Result=3"));
  EXPECT_FALSE(list->isHidden());
  EXPECT_TRUE(Find<QWidget>("ProgramText")->isHidden());
  // One row for each program line. Rows count from 0, so "return a+b" is row 2 and the selection
  // must have got at least that far.
  EXPECT_EQ(list->count(), 4);
  EXPECT_GE(list->currentRow(), 2);
  EXPECT_EQ(run->text(), QStringLiteral("実　行"));
  EXPECT_EQ(Action("MenueExeList")->text(), QStringLiteral("プログラム表示"));
  Action("MenueExeList")->trigger();
  EXPECT_TRUE(list->isHidden());
  EXPECT_FALSE(Session().Context().Display().ProgramListVisible());
  EXPECT_EQ(Action("MenueExeList")->text(), QStringLiteral("実行リスト表示"));
  // Shown through the menu, the list turns the run button into the way back to the editor.
  Action("MenueExeList")->trigger();
  EXPECT_TRUE(Session().Context().Display().ProgramListVisible());
  EXPECT_EQ(run->text(), QStringLiteral("プログラム"));
  // A marker text: a run would overwrite it, so finding it unchanged shows that this click just
  // went back to the editor.
  Find<QLabel>("kai")->setText(QStringLiteral("untouched"));
  ClickAndSettle("ButtonPrgRun");
  EXPECT_EQ(Kai(), QStringLiteral("untouched"));
  EXPECT_TRUE(list->isHidden());
  EXPECT_FALSE(Find<QWidget>("ProgramText")->isHidden());
  EXPECT_EQ(run->text(), QStringLiteral("実　行"));
  EXPECT_EQ(Action("MenueExeList")->text(), QStringLiteral("実行リスト表示"));
}

TEST_F(CalculatorTest, TheMenuRunClearsBeforeItsAnalysisAndDoesNotSetP) {
  // g is the probe for clearing. The first menu run has a new program to analyse and clears the
  // variables first, so g is then unknown and gives "Error".
  Enter(QStringLiteral("g=7"));
  SetProgram(QStringLiteral("return 2\nend\n"));
  Action("MenueExe")->trigger();
  Settle();
  EXPECT_EQ(Kai(), QStringLiteral("Result=2"));
  EXPECT_EQ(Enter(QStringLiteral("g")), QStringLiteral("Error"));
  // The test-run button gives p the value 1+1j; after the menu run p does not exist.
  EXPECT_EQ(Enter(QStringLiteral("p")), QStringLiteral("Error"));
  // Analysed already: the next menu run clears nothing.
  Enter(QStringLiteral("g=7"));
  Action("MenueExe")->trigger();
  Settle();
  // The program text is the same as in the first menu run, so there is no new analysis and g keeps
  // its 7.
  EXPECT_EQ(Enter(QStringLiteral("g")), QStringLiteral("7"));
}

TEST_F(CalculatorTest, TheMeterDrawsTwentyOneBlueBoxesForAHundredAndRedProgress) {
  ProgressMeter meter(nullptr);
  meter.Prepare(100);
  ASSERT_EQ(meter.ScaleBoxes().size(), 21u);
  for (std::size_t i = 0; i < 21; ++i) {
    // Boxes start every 5 units and are 3.5 wide, from 0 to 3.5 up to 100 to 103.5. Both ends have
    // a box, hence 21 and not 20.
    EXPECT_DOUBLE_EQ(meter.ScaleBoxes()[i].left, 5.0 * static_cast<double>(i));
    EXPECT_DOUBLE_EQ(meter.ScaleBoxes()[i].right, 5.0 * static_cast<double>(i) + 3.5);
  }
  meter.Advance(0);
  EXPECT_EQ(meter.Progress(), 0.0);
  meter.Advance(40);
  EXPECT_EQ(meter.Progress(), 40.0);
  // Painted: red up to 40 %, the blue scale beyond.
  meter.resize(200, 20);
  const QImage image = meter.grab().toImage();
  EXPECT_EQ(image.pixelColor(40, 10), QColor(255, 0, 0));
  // At 200 pixels wide, 40 % ends near pixel 80. Pixel 161 lies at about 80.5 units, inside the
  // box from 80 to 83.5; a pixel in a gap would not be blue.
  EXPECT_EQ(image.pixelColor(161, 10), QColor(0, 0, 255));
  // A meter for no steps has no scale (and does not loop).
  meter.Prepare(0);
  EXPECT_TRUE(meter.ScaleBoxes().empty());
}

TEST_F(CalculatorTest, TolvekRunAsksTheTransformWindowAndComesBackOnFailure) {
  FakeTransformWindow owner(service);
  window.TolvekCliant(&owner);
  auto* tolvek = Find<QPushButton>("ButtonExeProgToMakeTolvekData");
  EXPECT_EQ(tolvek->text(), QStringLiteral("Tolvek実行"));
  tolvek->click();
  EXPECT_EQ(owner.generations, 1);
  EXPECT_EQ(owner.zOrders, 1);
  // The generation sets p = 1 + 1j first and clears nothing unless the option says so.
  ASSERT_EQ(owner.preludes.size(), 1u);
  EXPECT_EQ(owner.preludes[0].p, (ComplexValue{1.0, 1.0}));
  EXPECT_FALSE(owner.preludes[0].clearMemories);
  owner.generationSucceeds = false;
  tolvek->click();
  // Still 1 from the first click: a failed generation does not change the window order.
  EXPECT_EQ(owner.zOrders, 1);
  EXPECT_TRUE(window.isVisible());
}

// One answer to an option's question and what must follow. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits. The question is UTF-8 and is
// converted with fromUtf8.
struct OptionCase {
  const char* name;
  const char* action;
  DialogAnswer answer;
  bool checkedAfter;
  bool globalsKept;
  const char* question;
};

class CalculatorOptionTest : public CalculatorTest,
                             public ::testing::WithParamInterface<OptionCase> {};

TEST_P(CalculatorOptionTest, TheConfirmationDecides) {
  const OptionCase& c = GetParam();
  Enter(QStringLiteral("v=4"));
  // The answer is queued before the trigger, because the question is asked while the action runs.
  dialogs.answers.push_back(c.answer);
  Action(c.action)->trigger();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].text, QString::fromUtf8(c.question));
  EXPECT_EQ(dialogs.requests[0].icon, DialogIcon::Exclamation);
  EXPECT_EQ(Action(c.action)->isChecked(), c.checkedAfter);
  EXPECT_EQ(Enter(QStringLiteral("v")),
            c.globalsKept ? QStringLiteral("4") : QStringLiteral("Error"));
  if (QString::fromLatin1(c.action) == QStringLiteral("MenuCaps")) {
    EXPECT_EQ(service.Options().caseSensitive, c.checkedAfter);
  }
}

// For case sensitivity, Cancel changes nothing, No ticks the option and keeps the variables, and
// Yes ticks it and clears them at once. For clearing globals, Yes still keeps v: the clearing
// waits for the next run, which the test after this one covers.
INSTANTIATE_TEST_SUITE_P(
    Options, CalculatorOptionTest,
    ::testing::Values(
        OptionCase{"CaseCancel", "MenuCaps", DialogAnswer::Cancel, false, true,
                   "これ以後変数の大文字小文字を区別します\n現在の変数を全て消去しますか？"},
        OptionCase{"CaseNo", "MenuCaps", DialogAnswer::No, true, true,
                   "これ以後変数の大文字小文字を区別します\n現在の変数を全て消去しますか？"},
        OptionCase{"CaseYes", "MenuCaps", DialogAnswer::Yes, true, false,
                   "これ以後変数の大文字小文字を区別します\n現在の変数を全て消去しますか？"},
        OptionCase{"ClearNo", "MenueClearGlVar", DialogAnswer::No, false, true,
                   "これ以後，大域変数を一端消去してから，プログラムを解析します．\n"},
        OptionCase{"ClearYes", "MenueClearGlVar", DialogAnswer::Yes, true, true,
                   "これ以後，大域変数を一端消去してから，プログラムを解析します．\n"}),
    [](const ::testing::TestParamInfo<OptionCase>& param) { return param.param.name; });

TEST_F(CalculatorTest, ClearingGlobalsAtEveryRunAndTheirQuestionWhenTicked) {
  // One answer for ticking the option and one for unticking it; each asks its own question.
  dialogs.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
  Action("MenueClearGlVar")->trigger();
  Enter(QStringLiteral("g=7"));
  SetProgram(QStringLiteral("return 2\nend\n"));
  ClickAndSettle("ButtonPrgRun");
  EXPECT_EQ(Kai(), QStringLiteral("Result=2"));
  EXPECT_EQ(Enter(QStringLiteral("g")), QStringLiteral("Error"));
  Action("MenueClearGlVar")->trigger();
  EXPECT_EQ(dialogs.requests[1].text,
            QStringLiteral("これ以後，大域変数を消去せずに，プログラムを解析します．\n"
                           "そのために実行エラーが生ずる事があります！！"));
  EXPECT_FALSE(Action("MenueClearGlVar")->isChecked());
}

TEST_F(CalculatorTest, SingleDisplayDecidesTheDigitsOfTheResult) {
  EXPECT_EQ(Enter(QStringLiteral("1/3")), QStringLiteral("0.333333"));
  // The option is ticked at load, so this trigger turns it off and the result goes from 6 digits
  // to 15.
  Action("MenueSingleDisp")->trigger();
  EXPECT_EQ(Enter(QStringLiteral("1/3")), QStringLiteral("0.333333333333333"));
}

// F5 runs the test, Shift+F5 stops it while the running panel shows.
TEST_F(CalculatorTest, KeysRunAndStopTheTestRun) {
  // The signal is emitted directly, so neither keyboard focus nor a visible window is needed. The
  // key itself is checked separately below. A failed ASSERT here leaves the lambda and not the
  // test.
  const auto key = [this](const char* name) {
    auto* shortcut = window.findChild<QShortcut*>(QString::fromLatin1(name));
    ASSERT_NE(shortcut, nullptr) << name;
    emit shortcut->activated();
  };
  EXPECT_EQ(window.findChild<QShortcut*>(QStringLiteral("ButtonPrgRunKey"))->key(),
            QKeySequence(Qt::Key_F5));
  SetProgram(kEndless);
  key("ButtonPrgRunKey");
  ASSERT_TRUE(service.Busy());
  key("ButtonPrgRunKey");  // the button is hidden while it runs: nothing more starts
  key("ButtonStopKey");
  Settle();
  ASSERT_EQ(waits.size(), 1u);  // stopped in its analysis or its run
  EXPECT_TRUE(waits[0].text.endsWith(QStringLiteral("異常終了\nプログラム実行中断")));
  EXPECT_EQ(Action("MenueReadProgram")->shortcut(), QKeySequence(QKeySequence::Open));
}

}  // namespace
}  // namespace bromwich::test
