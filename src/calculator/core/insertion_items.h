#pragma once
// The items of the insertion menus "関数/定数", "行列計算" and "制御文", built once from the
// reserved-word tables, and the text each one inserts with where the caret goes.

#include <vector>

#include "calculator/core/text_edit.h"
#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

enum class InsertionMenu {
  Function,     // MenueFunction(0..)
  Constant,     // MenueConst(0..)
  Matrix,       // MenueProCess(0..)
  Operator,     // BoolOp(0..), in the submenu "論理演算子"
  BooleanFunc,  // MenueBoolFunc " Boolean( )"
  Statement,    // MenueCtWord(0..)
};

struct InsertionItem {
  InsertionMenu menu = InsertionMenu::Function;
  Text caption;
  Text explanation;  // matrix items: the two comment lines of the table row (joined by CR LF)
};

struct InsertionMenus {
  std::vector<InsertionItem> functions, constants, matrix, operators, statements;
  InsertionItem booleanFunction;
};

// One item per table row whose menu flag is set, in row order.
InsertionMenus BuildInsertionMenus(InterpreterContext& context);
// The same from reserved-word tables built for the purpose (they are the same for every
// context), so a window needs no interpreter of its own.
InsertionMenus BuildInsertionMenus();

// The caption of a matrix item: the name followed by "()", "(,)" or "(,,)" by argument count.
Text MatrixCaption(TextView name, int argCount);

// What picking the item inserts and where the caret lands. withExplanation: "説明文挿入" is
// checked and the target is the program editor; lineBreak: the target's line break.
struct Insertion {
  Text text;
  int caretBack = 0;  // characters to move the caret left from the end of the inserted text
};
Insertion InsertionFor(const InsertionItem& item, bool withExplanation, TextView lineBreak);

// InsertAtCaret: the selection replaced by the text, then the caret moved back (not before 0).
EditState InsertAtCaret(const EditState& state, const Insertion& insertion);

}  // namespace bromwich
