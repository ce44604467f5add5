// The on-screen keyboard and the insertion menus on the calculator window.

#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QPushButton>

#include "calculator/core/twips.h"
#include "gui/calculator_fixture.h"

namespace bromwich::test {
namespace {

// Widgets are checked with isHidden(), which reads a widget's own state and so holds even if the
// window itself has not been shown.
class InputAidsTest : public CalculatorTest {
 protected:
  QLineEdit* Line() { return Find<QLineEdit>("ImidateTextBox"); }
  QPlainTextEdit* Editor() { return Find<QPlainTextEdit>("ProgramText"); }
  // Gives the box the focus as a click does: it becomes the insertion target.
  void Focus(QWidget* box) {
    // The event goes straight to the box and is handled before sendEvent returns, so no real
    // keyboard focus or active window is needed.
    QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &event);
  }
  void Press(const char* key) { Find<QPushButton>(key)->click(); }
  void Pick(const char* item) { Action(item)->trigger(); }
  int EditorCaret() { return Editor()->textCursor().position(); }
  // The item of that menu whose caption is `caption`.
  QAction* Item(const char* prefix, const QString& caption) {
    // Picking by caption spares a test from knowing the item's index. The object name need only
    // start with the prefix, but the caption must match in full, blanks included.
    for (QAction* action : window.findChildren<QAction*>()) {
      if (action->objectName().startsWith(QLatin1String(prefix)) && action->text() == caption) {
        return action;
      }
    }
    ADD_FAILURE() << prefix;
    return nullptr;
  }
};

TEST_F(InputAidsTest, MenusAreBuiltAndShownAtLoad) {
  EXPECT_TRUE(Action("MenueDispPCodes")->isChecked());
  EXPECT_EQ(Action("MenueProCess(1)")->text(), QStringLiteral("MatxVec(,)"));
  EXPECT_EQ(Action("MenueConst(0)")->text(), QStringLiteral("π,Pai：3.1415..."));
  EXPECT_EQ(Action("MenueBoolFunc")->text(), QStringLiteral(" Boolean( )"));
  EXPECT_TRUE(Action("MenueNeedguide")->isChecked());
  auto* menu = Find<QMenu>("MenueMatrix");
  EXPECT_TRUE(menu->menuAction()->isVisible());
  // One checkable item governs all three menus: the first pick unchecks it and hides them, the
  // second brings them back.
  Pick("MenueDispPCodes");
  EXPECT_FALSE(Action("MenueDispPCodes")->isChecked());
  for (const char* name : {"MenueFuncConst", "MenueMatrix", "MenueControl"}) {
    EXPECT_FALSE(Find<QMenu>(name)->menuAction()->isVisible()) << name;
  }
  Pick("MenueDispPCodes");
  EXPECT_TRUE(menu->menuAction()->isVisible());
}

TEST_F(InputAidsTest, MenuItemsInsertAtTheCaret) {
  Line()->setText(QStringLiteral("2*"));
  // No box has been given the focus yet, so the text goes to the input line. Of the caption
  // "π,Pai：3.1415..." only the part before the comma is inserted.
  Pick("MenueConst(0)");
  EXPECT_EQ(Line()->text(), QStringLiteral("2*π"));
  Line()->clear();
  Item("MenueFunction", QStringLiteral("Atan() , Atn()"))->trigger();
  EXPECT_EQ(Line()->text(), QStringLiteral("Atan()"));
  // Position 5 lies just after the opening bracket of "Atan()", ready for the argument; for
  // "MatxVec(,)" below the same place is 8.
  EXPECT_EQ(Line()->cursorPosition(), 5);
  Line()->clear();
  Pick("MenueProCess(1)");  // the input line: the caption alone
  EXPECT_EQ(Line()->text(), QStringLiteral("MatxVec(,)"));
  EXPECT_EQ(Line()->cursorPosition(), 8);

  Focus(Editor());
  Editor()->clear();
  // Here the blank before the caption's comma is kept, whereas "Atan() , Atn()" above left none.
  Item("MenueCtWord", QStringLiteral("ExitFor , Exit For"))->trigger();
  EXPECT_EQ(ProgramText(), QStringLiteral("ExitFor "));
  Editor()->clear();
  Pick("MenueProCess(1)");
  // In the editor the same item puts two comment lines before the call, so the caret stands 8
  // characters after the end of the comment, again behind the opening bracket.
  const QString comment = QStringLiteral(
      "'マトリクス A とベクトル B の積\n'  書式：C=MatxVec(A,B) → C(i)=ΣA(i,k)･B(k)\n");
  EXPECT_EQ(ProgramText(), comment + QStringLiteral("MatxVec(,)"));
  EXPECT_EQ(EditorCaret(), comment.size() + 8);
  // The session follows the editor.
  EXPECT_EQ(window.ProgramText(),
            ToText(ProgramText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"))));
}

TEST_F(InputAidsTest, StatementItemsDisabledWhileTheInputLineHasTheFocus) {
  Focus(Line());
  // Item 0 stays usable in both boxes; items 1 and 23 depend on which box had the focus last.
  EXPECT_TRUE(Action("MenueCtWord(0)")->isEnabled());
  EXPECT_FALSE(Action("MenueCtWord(1)")->isEnabled());
  EXPECT_FALSE(Action("MenueCtWord(23)")->isEnabled());
  Focus(Editor());
  EXPECT_TRUE(Action("MenueCtWord(1)")->isEnabled());
  EXPECT_TRUE(Action("MenueCtWord(23)")->isEnabled());
}

TEST_F(InputAidsTest, KeyBoardPanelAndItsWidths) {
  auto* panel = Find<QWidget>("FrameKeyBoard");
  EXPECT_TRUE(panel->isHidden());
  EXPECT_EQ(panel->toolTip(), QStringLiteral("ドラッグで移動可，ダブルクリックで隠す"));
  Press("CommandKeyBoard");
  EXPECT_FALSE(panel->isHidden());
  EXPECT_EQ(panel->width(), window.width());
  // The first click narrows the panel to a fixed width, the second returns it to the width of the
  // window.
  Find<QCheckBox>("Check1")->click();
  EXPECT_EQ(panel->width(), TwipsToPixels(1450));
  Find<QCheckBox>("Check1")->click();
  EXPECT_EQ(panel->width(), window.width());
  // The panel can be put away in two ways: by a double-click on Picture2, and by the change to
  // program mode below.
  SendMouse(Find<QWidget>("Picture2"), QEvent::MouseButtonDblClick);
  EXPECT_TRUE(panel->isHidden());
  Press("CommandKeyBoard");
  window.SelectProgramMode();
  EXPECT_TRUE(panel->isHidden());
  EXPECT_EQ(Find<QLabel>("mCp1L")->text(), QStringLiteral("0"));  // the CLR at load
}

TEST_F(InputAidsTest, CapsKeysAndTheTenKeyPad) {
  // Each press adds one character at the caret: "1", "+", "a" and a blank.
  for (const char* key : {"TenKey(3)", "TenKey(17)", "Key(12)", "Key(10)"}) Press(key);
  EXPECT_EQ(Line()->text(), QStringLiteral("1+a "));
  Press("Ctlkey(3)");  // CAps
  EXPECT_EQ(Find<QPushButton>("Key(0)")->text(), QStringLiteral("!"));
  // Key(9) adds no character under CAps, so three presses lengthen the line only from 4 to 6. Both
  // position labels then show 6, as start and end coincide when nothing is selected.
  for (const char* key : {"Key(12)", "Key(0)", "Key(9)"}) Press(key);
  EXPECT_EQ(Line()->text(), QStringLiteral("1+a A!"));
  EXPECT_EQ(Find<QLabel>("mCp1L")->text(), QStringLiteral("6"));
  EXPECT_EQ(Find<QLabel>("mCP2L")->text(), QStringLiteral("6"));
  Press("Ctlkey(3)");
  EXPECT_EQ(Find<QPushButton>("Key(12)")->text(), QStringLiteral("a"));
}

TEST_F(InputAidsTest, EntEvaluatesTheInputLineAndBreaksALineInTheEditor) {
  // With the input line as target, these keys type "1+2", and Ctlkey(14) evaluates it to 3.
  for (const char* key : {"TenKey(3)", "TenKey(17)", "TenKey(4)"}) Press(key);
  Press("Ctlkey(14)");
  Settle();
  EXPECT_EQ(Kai(), QStringLiteral("3"));
  Focus(Editor());
  Editor()->setPlainText(QStringLiteral("ab"));
  QTextCursor cursor = Editor()->textCursor();
  // The caret stands between "a" and "b", so the break splits the line and moves the caret from 1
  // to 2. The result label keeps its 3 because nothing is evaluated.
  cursor.setPosition(1);
  Editor()->setTextCursor(cursor);
  Press("Ctlkey(13)");
  EXPECT_EQ(ProgramText(), QStringLiteral("a\nb"));
  EXPECT_EQ(EditorCaret(), 2);
  EXPECT_EQ(Kai(), QStringLiteral("3"));
}

TEST_F(InputAidsTest, EditingKeys) {
  Line()->setText(QStringLiteral("abc"));
  Line()->setCursorPosition(0);
  Press("Ctlkey(6)");  // BS at the start
  EXPECT_EQ(Line()->text(), QStringLiteral("abc"));
  Press("Ctlkey(5)");  // →
  Press("Ctlkey(0)");  // Shift: selection mode
  EXPECT_TRUE(Find<QWidget>("Ctlkey(0)")->isHidden());
  EXPECT_FALSE(Find<QWidget>("Ctlkey(1)")->isHidden());
  // The caret is at 1 after the first →. In selection mode these two presses keep that end fixed
  // and move the other to 3, which selects "bc".
  Press("Ctlkey(5)");
  Press("Ctlkey(5)");
  EXPECT_EQ(Line()->selectedText(), QStringLiteral("bc"));
  EXPECT_EQ(Find<QLabel>("mCp1L")->text(), QStringLiteral("1"));
  EXPECT_EQ(Find<QLabel>("mCP2L")->text(), QStringLiteral("3"));
  Press("Ctlkey(10)");  // Cut
  EXPECT_EQ(Line()->text(), QStringLiteral("a"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("bc"));
  // Selection mode outlasts the cut, so it is ended here to let the later ← move the caret without
  // selecting.
  Press("Ctlkey(1)");  // the picture key ends selection mode
  EXPECT_FALSE(Find<QWidget>("Ctlkey(0)")->isHidden());
  // The cut left "a" with the caret behind it, so pasting "bc" restores "abc" and "=" lands at the
  // end.
  Press("Ctlkey(11)");  // Past
  Press("Ctlkey(15)");  // =
  EXPECT_EQ(Line()->text(), QStringLiteral("abc="));
  // The caret steps back in front of "=", which DEL then removes.
  Press("Ctlkey(4)");  // ←
  Press("Ctlkey(7)");  // DEL
  EXPECT_EQ(Line()->text(), QStringLiteral("abc"));
  Press("Ctlkey(9)");  // COPY: the whole text
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
  Focus(Editor());
  // The editor is made the target first to show that C acts on the input line regardless and
  // leaves the program text alone.
  Press("Ctlkey(8)");  // C: the input line emptied and made the target
  EXPECT_TRUE(Line()->text().isEmpty());
  EXPECT_EQ(window.InsertTarget(), Line());
  EXPECT_FALSE(ProgramText().isEmpty());
}

}  // namespace
}  // namespace bromwich::test
