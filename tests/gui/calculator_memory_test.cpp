// The memory browser: refresh and page selection, the array panel, the floating box, erasing.

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "gui/calculator_fixture.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich::test {
namespace {

QStringList Lines(QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

class MemoryBrowserTest : public CalculatorTest {
 protected:
  // The window must be shown because these tests use isVisible(), which is true only when the
  // parents are visible too, and click on rows by their laid-out position.
  MemoryBrowserTest() {
    window.resize(489, 439);
    window.show();
  }
  // List 0 holds the variables of the selected page, list 1 the globals.
  QListWidget* List(int k) { return Find<QListWidget>(k == 0 ? "MemoList(0)" : "MemoList(1)"); }
  // Press (with the modifiers) and double-click on line `row` of the list.
  void DoubleClick(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
    // An item view gets its mouse events on the viewport. SendMouse measures from the middle of
    // the widget, so the offset is the row's centre less the viewport's centre: in a 200 by 100
    // viewport a row centred at (100, 8) gives (0, -42), which lands on (100, 8) again.
    QWidget* viewport = list->viewport();
    const QPointF offset = QPointF(list->visualItemRect(list->item(row)).center()) -
                           QPointF(viewport->width() / 2.0, viewport->height() / 2.0);
    SendMouse(viewport, QEvent::MouseButtonPress, modifiers, offset);
    SendMouse(viewport, QEvent::MouseButtonRelease, modifiers, offset);
    SendMouse(viewport, QEvent::MouseButtonDblClick, modifiers, offset);
  }
  void RunProgram(const QString& program) {
    SetProgram(program);
    TestRun();
  }
  void TestRun() {
    window.TestRun();
    Settle();
  }
  void Click(const char* button) { ClickAndSettle(button); }
  // For double-clicks whose effect passes through the service. While a program runs use
  // DoubleClick alone, since Settle would wait for that run to end.
  void DoubleClickAndSettle(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
    DoubleClick(list, row, modifiers);
    Settle();
  }
  // A reference, so that a test can set the flag as well as read it. The session is the one the
  // service gives out when idle, so settle first.
  bool& ProgramAnalysed() { return Session().Context().ProgramAnalysed; }
};

TEST_F(MemoryBrowserTest, MemToggledRefreshWithoutAProgramListsOnlyTheGlobals) {
  // A variable assigned on the input line is a global, so it appears in list 1 although no program
  // has run and there is no page to select.
  Enter("g=2");
  auto* browser = Find<QGroupBox>("FrmMemory");
  EXPECT_TRUE(browser->isHidden());
  EXPECT_EQ(browser->title(), QStringLiteral("メモリー変数とその値"));
  EXPECT_EQ(browser->toolTip(), QStringLiteral("ドラッグで移動"));
  EXPECT_EQ(List(0)->palette().color(QPalette::Base), QColor(255, 255, 192));
  EXPECT_EQ(List(1)->palette().color(QPalette::Base), QColor(192, 255, 255));
  Click("ButtonMemory");
  EXPECT_TRUE(browser->isVisible());
  EXPECT_EQ(Find<QComboBox>("ComboSelectPage")->count(), 0);
  EXPECT_EQ(Find<QLabel>("MemorysLb")->text(), QStringLiteral("0"));
  EXPECT_EQ(Lines(List(1)), QStringList{QStringLiteral("g=2")});
  EXPECT_EQ(Find<QLabel>("MemorysLbG")->text(), QStringLiteral("1"));
  // The menu item toggles the same browser as ButtonMemory, so it hides the one opened above.
  Action("MenueChecMemory")->trigger();
  EXPECT_TRUE(browser->isHidden());
}

TEST_F(MemoryBrowserTest, ArraysOfAPageInTheArrayPanelAfterATestRun) {
  // The browser is opened before the run because the test relies on the run to refresh it.
  Click("ButtonMemory");
  RunProgram(QStringLiteral("Dim A(3), M(1,2)\nA(3)=7\nM(1,2)=1j\nx=5\nReturn x\nend\n"));
  // The test run refreshed the open browser.
  EXPECT_EQ(Find<QComboBox>("ComboSelectPage")->currentText(), QStringLiteral("Main"));
  EXPECT_EQ(Find<QGroupBox>("MFrame(0)")->title(), QStringLiteral("Main 変数"));
  EXPECT_EQ(Find<QGroupBox>("MFrame(0)")->toolTip(), QStringLiteral("Main 中で使用された変数"));
  // Arrays are listed with their upper bounds only, scalars with their value.
  EXPECT_EQ(Lines(List(0)),
            (QStringList{QStringLiteral("A(3)"), QStringLiteral("M(1,2)"), QStringLiteral("x=5")}));
  EXPECT_EQ(Find<QLabel>("MemorysLb")->text(), QStringLiteral("3"));
  DoubleClickAndSettle(List(0), 1);
  auto* panel = Find<QGroupBox>("FrmArryValues");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->title(), QStringLiteral("Main 配列  M(1,2) の値"));
  // Indices start at 0, so M(1,2) has 2 × 3 = 6 elements and the last, item 5, is (1,2). Likewise
  // A(3) below ends with element 3.
  EXPECT_EQ(Lines(Find<QListWidget>("ArryList")).size(), 6);
  EXPECT_EQ(Find<QListWidget>("ArryList")->item(5)->text(), QStringLiteral("(  1 ,  2 )=1j"));
  EXPECT_FALSE(Find<QWidget>("CalcuFrame")->isEnabled());
  // While the array panel is open CalcuFrame is disabled. Closing it with MCommand1 enables the
  // frame again; a double-click on a line of the panel, used further down, closes it as well.
  Find<QPushButton>("MCommand1")->click();
  EXPECT_TRUE(panel->isHidden());
  EXPECT_TRUE(Find<QWidget>("CalcuFrame")->isEnabled());
  DoubleClickAndSettle(List(0), 0);
  EXPECT_EQ(Lines(Find<QListWidget>("ArryList")).last(), QStringLiteral("(  3 )=7"));
  DoubleClick(Find<QListWidget>("ArryList"), 0);
  EXPECT_TRUE(panel->isHidden());
}

TEST_F(MemoryBrowserTest, CtrlDoubleClickOnAGlobalErasesIt) {
  Enter("a=1");
  Enter("b=2");
  Click("ButtonMemory");
  DoubleClickAndSettle(List(1), 0, Qt::ControlModifier);
  EXPECT_EQ(Lines(List(1)), QStringList{QStringLiteral("b=2")});
  // Evaluating the name shows that the variable has gone from the session and not merely from the
  // list.
  EXPECT_EQ(Enter("a"), QStringLiteral("Error"));
  // Ctrl with Shift is not Ctrl alone: a scalar line only.
  DoubleClickAndSettle(List(1), 0, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(List(1)->count(), 1);
}

TEST_F(MemoryBrowserTest, LongScalarLineFloatsOverItsRow) {
  Enter("s=1");
  Enter("LongVariableNameForTheBrowser=1.23456789012345+9.87654321098765j");
  Action("MenueSingleDisp")->trigger();  // full precision
  Click("ButtonMemory");
  auto* box = Find<QWidget>("FLbBox");
  // The short line "s=1" brings up no box; the long name with its full-precision complex value in
  // row 1 does.
  DoubleClickAndSettle(List(1), 0);
  EXPECT_TRUE(box->isHidden());
  DoubleClickAndSettle(List(1), 1);
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(Find<QLabel>("FloatValue")->text(), List(1)->item(1)->text());
  EXPECT_FALSE(Find<QWidget>("FrmMemory")->isEnabled());
  auto* browser = Find<QWidget>("FrmMemory");
  EXPECT_LE(box->geometry().right(), browser->geometry().right());
  // The browser is disabled while the box floats, so a press on the box itself is what closes it
  // and enables the browser again.
  SendMouse(Find<QWidget>("FloatValue"), QEvent::MouseButtonPress);
  EXPECT_TRUE(box->isHidden());
  EXPECT_TRUE(browser->isEnabled());
}

// While a program runs, the browser erases nothing: its tables and memories stay under the run.
TEST_F(MemoryBrowserTest, NothingIsErasedWhileAProgramRuns) {
  Enter("g=2");
  // The loop has no exit, so the run lasts until the timer below presses Stop.
  SetProgram(QStringLiteral("x=0\nDo\nx=x+1\nLoop\nreturn x\nend\n"));
  Click("ButtonMemory");
  bool disabledInTheRun = false;
  // The timer fires while TestRun is waiting for the run. The lambda may hold locals by reference
  // because TestRun returns only after the run has settled.
  QTimer::singleShot(50, &window, [&] {
    disabledInTheRun = !Find<QPushButton>("ButtonClearALLMemory")->isEnabled() &&
                       !Find<QPushButton>("ButtonClearPageMemory")->isEnabled() &&
                       !Find<QPushButton>("ButtonClearGlobMemory")->isEnabled();
    // Both ways of erasing are tried before Stop: the button, whose click() does nothing while it
    // is disabled, and Ctrl with a double-click on the line of g.
    Find<QPushButton>("ButtonClearALLMemory")->click();
    DoubleClick(List(1), 0, Qt::ControlModifier);
    Find<QPushButton>("ButtonStop")->click();
  });
  TestRun();
  EXPECT_TRUE(disabledInTheRun);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0].text, QStringLiteral("実行時異常終了\nプログラム実行中断"));
  EXPECT_TRUE(Find<QPushButton>("ButtonClearALLMemory")->isEnabled());
  Click("CommandReShowMemorys");
  // The global g has survived both attempts; p was added by the test run. The page list holds the
  // program's x.
  EXPECT_EQ(Lines(List(1)), (QStringList{QStringLiteral("g=2"), QStringLiteral("p=1+1j")}));
  EXPECT_EQ(List(0)->count(), 1);
  // With the run over, the same button erases again.
  Click("ButtonClearALLMemory");
  EXPECT_EQ(List(1)->count(), 0);
}

TEST_F(MemoryBrowserTest, EachClearAllClearsProgramAnalysed) {
  RunProgram(QStringLiteral("Global G\nG=3\nx=1\nReturn x\nend\n"));
  Click("ButtonMemory");
  ASSERT_TRUE(ProgramAnalysed());
  ASSERT_GT(List(0)->count(), 0);
  ASSERT_EQ(Lines(List(1)), (QStringList{QStringLiteral("p=1+1j"), QStringLiteral("G=3")}));
  // Clearing the page leaves both globals, p and G, in place.
  Click("ButtonClearPageMemory");
  EXPECT_FALSE(ProgramAnalysed());
  EXPECT_EQ(List(0)->count(), 0);
  EXPECT_EQ(List(1)->count(), 2);
  TestRun();
  // Set by hand so that the check after the click depends on the button alone, whatever the test
  // run left in the flag.
  ProgramAnalysed() = true;
  Click("ButtonClearGlobMemory");
  EXPECT_FALSE(ProgramAnalysed());
  EXPECT_EQ(List(1)->count(), 0);
  EXPECT_EQ(Find<QLabel>("MemorysLbG")->text(), QStringLiteral("0"));
  // Another run fills the page list again, so that clearing everything has something to remove.
  TestRun();
  ASSERT_GT(List(0)->count(), 0);
  Click("ButtonClearALLMemory");
  EXPECT_FALSE(ProgramAnalysed());
  EXPECT_EQ(List(0)->count(), 0);
  EXPECT_EQ(List(1)->count(), 0);
  EXPECT_EQ(Find<QLabel>("MemorysLb")->text(), QStringLiteral("0"));
}

}  // namespace
}  // namespace bromwich::test
