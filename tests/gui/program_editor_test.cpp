// The program editor: line numbers, the failing line marked after a failed run and unmarked by
// an edit, a fixed-pitch font, and the font keys.
#include "calculator/program_editor.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include "gui/calculator_fixture.h"

namespace bromwich::test {
namespace {

using ProgramEditorTest = CalculatorTest;

TEST_F(ProgramEditorTest, AFailedRunMarksItsLineAndAnEditTakesTheMarkAway) {
  auto* editor = Find<ProgramEditor>("ProgramText");
  const QFontMetrics metrics(editor->font());
  EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('i')),
            metrics.horizontalAdvance(QLatin1Char('W')));
  SetProgram(QStringLiteral("' a comment\nx = 2\n\nReturn 1/((p+1)\nEnd\n"));
  ClickAndSettle("ButtonPrgRun");
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(editor->MarkedLine(), 3);  // "Return 1/((p+1)" on the fourth line
  EXPECT_EQ(editor->textCursor().blockNumber(), 3);
  editor->appendPlainText(QStringLiteral("'"));
  EXPECT_EQ(editor->MarkedLine(), -1);
  // A run that fails in a Function page marks the line in that page.
  SetProgram(QStringLiteral("Return F(1)\nEnd\nFunction F(k)\nF = k/0\nEnd Function\n"));
  ClickAndSettle("ButtonPrgRun");
  EXPECT_EQ(editor->MarkedLine(), 3);
}

TEST_F(ProgramEditorTest, LineNumbersMakeRoomAndTheFontKeysStepTheSize) {
  auto* editor = Find<ProgramEditor>("ProgramText");
  SetProgram(QStringLiteral("x=1\n"));
  const int narrow = editor->LineNumberWidth();
  QString many;
  for (int i = 0; i < 120; ++i) many += QStringLiteral("x=%1\n").arg(i);
  SetProgram(many);
  EXPECT_GT(editor->LineNumberWidth(), narrow);  // three digits
  const int size = editor->font().pointSize();
  QKeyEvent plus(QEvent::KeyPress, Qt::Key_Equal, Qt::ControlModifier);
  QApplication::sendEvent(editor, &plus);
  EXPECT_EQ(editor->font().pointSize(), size + 1);
  QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(editor->viewport(), &down);
  EXPECT_EQ(editor->font().pointSize(), size);
}

}  // namespace
}  // namespace bromwich::test
