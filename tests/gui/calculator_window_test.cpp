// The calculator window: loading, the input line, font sizes, the message pane, closing.

#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "calculator/core/sample_programs.h"
#include "gui/calculator_fixture.h"

namespace bromwich::test {
namespace {

TEST_F(CalculatorTest, LoadsHiddenWithTheStepSampleAndItsCaptions) {
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Complex Calculator "));
  EXPECT_TRUE(Find<QLineEdit>("ImidateTextBox")->text().isEmpty());
  EXPECT_EQ(window.ProgramText(), SampleInvText(0));
  EXPECT_EQ(window.InsertTarget(), Find<QWidget>("ImidateTextBox"));
  EXPECT_EQ(Find<QPushButton>("ButtonPrgRun")->text(), QStringLiteral("実　行"));
  EXPECT_EQ(Find<QPushButton>("ButtonPrgRun")->toolTip(), QStringLiteral("プログラムをテスト実行"));
  EXPECT_EQ(Find<QPushButton>("ButtonEnd")->text(), QStringLiteral("Hide"));
  EXPECT_EQ(Action("MenueExeList")->text(), QStringLiteral("実行リスト表示"));
  // Other tests build on these defaults: they trigger an action once and take it that this flips
  // the state given here.
  EXPECT_TRUE(Action("MenueSingleDisp")->isChecked());
  EXPECT_FALSE(Action("MenueClearGlVar")->isChecked());
  EXPECT_FALSE(Action("MenuCaps")->isChecked());
  EXPECT_FALSE(service.Options().caseSensitive);
  // The window itself is not shown, so isVisible() would be false for all its children. isHidden()
  // tells which ones were hidden themselves.
  for (const char* hidden : {"ProgramList", "PrgRningBox", "MessageBase", "Label5"}) {
    EXPECT_TRUE(Find<QWidget>(hidden)->isHidden()) << hidden;
  }
  EXPECT_FALSE(Find<QWidget>("ProgramText")->isHidden());
  EXPECT_EQ(Find<QLabel>("PGLb")->text(), QStringLiteral("0"));
  // ArrangeWindow: 15 twips to the pixel.
  EXPECT_EQ(Find<QWidget>("ProgramFrame")->geometry(), QRect(2, 100, 480, 297));
  EXPECT_EQ(Find<QWidget>("MessageBase")->pos(), QPoint(111, 200));
}

TEST_F(CalculatorTest, EnterShowsTheValueOrErrorAndCopyTakesTheResultLabel) {
  // Brackets first, then left to right: 2*16/5*3 is 19.2, and 3 more gives 22.2.
  EXPECT_EQ(Enter(QStringLiteral("3+2*(10+6)/5*3")), QStringLiteral("22.2"));
  EXPECT_TRUE(window.LastEvalOk());
  // Leading spaces are accepted, and an assignment shows the value it stored, which the next line
  // reads back.
  EXPECT_EQ(Enter(QStringLiteral("  a=1+2j")), QStringLiteral("1+2j"));
  EXPECT_EQ(Enter(QStringLiteral("a*2")), QStringLiteral("2+4j"));
  // A declaration counts as a successful line and shows the new variable's value, 0.
  EXPECT_EQ(Enter(QStringLiteral("  global x")), QStringLiteral("0"));
  EXPECT_TRUE(window.LastEvalOk());
  // A reserved word as a name: the notice label shows it until the next Enter.
  Enter(QStringLiteral("for=1"));
  EXPECT_FALSE(Find<QLabel>("Label5")->isHidden());
  EXPECT_EQ(Find<QLabel>("Label5")->text(), QStringLiteral("for is Reserved Word"));
  Enter(QStringLiteral("1"));
  EXPECT_TRUE(Find<QLabel>("Label5")->isHidden());
  // An unmatched "(" fails without a message.
  EXPECT_EQ(Enter(QStringLiteral("(a=1")), QStringLiteral("Error"));
  EXPECT_FALSE(window.LastEvalOk());
  EXPECT_TRUE(waits.empty());
  // Copy takes the label's text as it stands, so after a failed line the clipboard gets "Error".
  window.Copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Error"));
}

TEST_F(CalculatorTest, AMessageShownWhileAnotherWaitsComesUpOnceThatIsDismissed) {
  MessagePane& pane = window.Messages();
  std::vector<QString> seen;
  int dismissed = 0;
  // This hook records the text and does not dismiss, so each message stays up until the test
  // closes it.
  pane.SetWaitHook([&] { seen.push_back(pane.Text()); });
  pane.SetDismissed([&] { ++dismissed; });
  pane.Show(QStringLiteral("first"));
  pane.Show(QStringLiteral("second"));
  // The second message is held back: the hook has run once, and the first text is still the one
  // waiting.
  EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("first")});
  EXPECT_FALSE(Find<QWidget>("ProgramButtons")->isEnabled());
  // One double-click does two things: it ends the first message and brings up the second, whose
  // hook has run before the call returns.
  SendMouse(Find<QWidget>("MessageBox"), QEvent::MouseButtonDblClick);
  EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second")}));
  EXPECT_TRUE(pane.WaitingForUser());
  pane.Dismiss();
  // Both ways out are counted, the double-click and the direct call to Dismiss.
  EXPECT_EQ(dismissed, 2);
  EXPECT_FALSE(pane.WaitingForUser());
  EXPECT_TRUE(pane.isHidden());
  EXPECT_TRUE(Find<QWidget>("ProgramButtons")->isEnabled());
}

// Besides the double-click, Enter or Esc on the focused pane and its × button dismiss a message.
TEST_F(CalculatorTest, AMessageIsAlsoDismissedByEnterEscAndItsCloseButton) {
  MessagePane& pane = window.Messages();
  EXPECT_TRUE(pane.toolTip().startsWith(QStringLiteral("ドラッグで移動可能")));
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    pane.Show(QStringLiteral("m"));
    ASSERT_TRUE(pane.WaitingForUser());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // The event goes straight to the pane, so the test does not depend on which widget has the
    // focus.
    QApplication::sendEvent(&pane, &press);
    EXPECT_FALSE(pane.WaitingForUser()) << key;
    EXPECT_TRUE(pane.isHidden());
  }
  pane.Show(QStringLiteral("m"));
  Find<QToolButton>("MessageClose")->click();
  EXPECT_FALSE(pane.WaitingForUser());
  // A run that waits in its message goes on when it is closed with Esc.
  window.SetMessageWaitHook([&pane] {
    // The zero timer delivers Esc from the event loop, once the run is already waiting in its
    // message. If Esc did not end that wait, the run could not finish.
    QTimer::singleShot(0, &pane, [&pane] {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&pane, &esc);
    });
  });
  SetProgram(QStringLiteral("x=1/0\nreturn x\nend\n"));
  ClickAndSettle("ButtonPrgRun");
  EXPECT_EQ(Kai(), QStringLiteral("End of Analize Page Number=1"));
}

TEST_F(CalculatorTest, DoubleClickAndShiftChangeTheFontSizeDownToNinePoints) {
  auto* line = Find<QLineEdit>("ImidateTextBox");
  // Sets a starting size, sends the events of a double-click in the order Qt delivers them, and
  // returns the size that results. The size is set anew on each call, so the cases do not affect
  // one another.
  const auto sizeAfter = [&](int points, Qt::KeyboardModifiers modifiers) {
    QFont font = line->font();
    font.setPointSize(points);
    line->setFont(font);
    SendMouse(line, QEvent::MouseButtonPress, modifiers);
    SendMouse(line, QEvent::MouseButtonRelease, modifiers);
    SendMouse(line, QEvent::MouseButtonDblClick, modifiers);
    return line->font().pointSize();
  };
  EXPECT_EQ(sizeAfter(10, Qt::NoModifier), 11);
  EXPECT_EQ(sizeAfter(10, Qt::ShiftModifier), 9);
  // Nine points is the floor: from 10 the size goes down to 9, and from 9 it stays.
  EXPECT_EQ(sizeAfter(9, Qt::ShiftModifier), 9);
  // Shift makes the text smaller when held alone; together with Ctrl the double-click enlarges as
  // usual.
  EXPECT_EQ(sizeAfter(10, Qt::ShiftModifier | Qt::ControlModifier), 11);
  // The result label changes on a click.
  auto* kai = Find<QLabel>("kai");
  const int before = kai->font().pointSize();
  SendMouse(kai, QEvent::MouseButtonPress);
  SendMouse(kai, QEvent::MouseButtonRelease);
  EXPECT_EQ(kai->font().pointSize(), before + 1);
}

TEST_F(CalculatorTest, TheMessagePaneIsDraggedByItsText) {
  auto* pane = Find<QWidget>("MessageBase");
  auto* text = Find<QWidget>("MessageBox");
  // Shown directly, with no message waiting: dragging does not depend on one.
  pane->show();
  const QPoint start = pane->pos();
  SendMouse(text, QEvent::MouseButtonPress);
  // The pane must follow the pointer by the same offset, though the events go to the text inside
  // it.
  SendMouse(text, QEvent::MouseMove, {}, QPointF(30, 12));
  EXPECT_EQ(pane->pos(), start + QPoint(30, 12));
}

TEST_F(CalculatorTest, ClosingAndHideOnlyHideTheWindowAndKeepItsState) {
  Enter(QStringLiteral("b=5"));
  // This program is never run here; it is compared as text after the window was closed and hidden.
  SetProgram(QStringLiteral("return b\n"));
  window.ShowCalculator();
  EXPECT_TRUE(window.isVisible());
  window.close();
  EXPECT_FALSE(window.isVisible());
  window.ShowCalculator();
  Find<QPushButton>("ButtonEnd")->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(ProgramText(), QStringLiteral("return b\n"));
  // The variable lives on as well, so hiding the window does not reset its session.
  EXPECT_EQ(Enter(QStringLiteral("b")), QStringLiteral("5"));
}

TEST_F(CalculatorTest, ClickingTheNoticeHidesIt) {
  auto* notice = Find<QLabel>("Label5");
  // The notice is hidden at load, so it has to be shown first for the click to have something to
  // hide.
  notice->show();
  SendMouse(notice, QEvent::MouseButtonPress);
  EXPECT_TRUE(notice->isHidden());
}

// Enlarged, the window gives its room to the input line, the result and the editor; it cannot be
// made smaller than its design size, and nothing lies outside it.
TEST_F(CalculatorTest, TheControlsFollowTheWindowsSize) {
  window.show();
  const QSize design = window.size();
  auto* editor = Find<QWidget>("ProgramText");
  const QSize editorAtDesign = editor->size();
  window.resize(design + QSize(300, 200));
  // Lets pending layout events run before the sizes are read.
  QApplication::processEvents();
  // The editor takes the whole gain, 300 wide and 200 high, so the controls around it keep their
  // share.
  EXPECT_EQ(editor->size(), editorAtDesign + QSize(300, 200));
  const QWidget* form = window.centralWidget();
  for (const char* name : {"ImidateTextBox", "kai", "ProgramFrame", "ProgramText"}) {
    QWidget* w = Find<QWidget>(name);
    // The controls have different parents, so each position is mapped to the form before it is
    // compared with the form's area.
    const QRect inForm(w->mapTo(form, QPoint(0, 0)), w->size());
    EXPECT_TRUE(form->rect().contains(inForm)) << name;
    EXPECT_GE(w->width(), 300) << name;
  }
  // Far below the minimum on purpose: the window stops at its design size, and the editor gives
  // back exactly what it had gained.
  window.resize(100, 100);
  EXPECT_EQ(window.size(), design);
  EXPECT_EQ(editor->size(), editorAtDesign);
}

}  // namespace
}  // namespace bromwich::test
