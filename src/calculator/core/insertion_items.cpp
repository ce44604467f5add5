/*
 * Turns rows of the reserved-word tables into menu items, and a picked item into the text to
 * insert plus a caret offset. Items keep their captions uncut. The cutting and trimming happens at
 * pick time in InsertionFor, by a rule that depends on the menu. InsertAtCaret then applies the
 * result to an edit state.
 */
#include "calculator/core/insertion_items.h"

#include <algorithm>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"

namespace bromwich {

namespace {

template <typename Row>
std::vector<InsertionItem> ItemsOf(const std::vector<Row>& rows, InsertionMenu menu) {
  std::vector<InsertionItem> items;
  for (const Row& row : rows) {
    // A row without the flag leaves no gap, so an item's position can differ from its row number
    // in the table.
    if (row.Menu.ShowInMenu) items.push_back({menu, row.Menu.MenuCaption, Text()});
  }
  return items;
}

// The text before the first "," or, without one, before the first "："; else the whole text.
Text CutAtSeparator(const Text& caption) {
  // The comma wins even when a "：" stands earlier: "a：b,c" gives "a：b". With neither, cut stays
  // npos and substr returns the whole caption.
  std::size_t cut = caption.find(U',');
  if (cut == Text::npos) cut = caption.find(U'：');
  return caption.substr(0, cut);
}

Text ReplaceLineBreaks(TextView text, TextView lineBreak) {
  Text out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR LF pair counts as a break; a lone CR or LF is copied as it is.
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
      out += lineBreak;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

Insertion AtEnd(Text text) { return {std::move(text), 0}; }

// Keeps the caption up to its first ")" and puts the caret just before it: "f(x) note" inserts
// "f(x)" with the caret after "x".
Insertion FunctionInsertion(const Text& caption) {
  const Text trimmed = Trim(caption);
  const std::size_t close = trimmed.find(U')');
  // Without ")" nothing is inserted; the caret still moves.
  return {close == Text::npos ? Text() : trimmed.substr(0, close + 1), 1};
}

Insertion MatrixInsertion(const InsertionItem& item, bool withExplanation, TextView lineBreak) {
  Text text = Trim(item.caption);
  if (withExplanation && !item.explanation.empty()) {
    text = ReplaceLineBreaks(item.explanation, lineBreak) + Text(lineBreak) + text;
  }
  // Searched from the end, because the explanation now in front may hold parentheses too. For
  // "F(,)" open is 1 and back is 4 - 1 - 1 = 2, which puts the caret right after "(".
  const std::size_t open = text.rfind(U'(');
  const int back = open == Text::npos ? 0 : static_cast<int>(text.size() - open - 1);
  return {std::move(text), back};
}

}  // namespace

Text MatrixCaption(TextView name, int argCount) {
  const TextView suffix = argCount <= 1 ? U"()" : argCount == 2 ? U"(,)" : U"(,,)";
  return Text(name) + Text(suffix);
}

InsertionMenus BuildInsertionMenus(InterpreterContext& context) {
  const ReservedWordTable& tables = ReservedWords(context);
  InsertionMenus menus;
  menus.functions = ItemsOf(tables.Functions, InsertionMenu::Function);
  menus.constants = ItemsOf(tables.Constants, InsertionMenu::Constant);
  menus.operators = ItemsOf(tables.Operators, InsertionMenu::Operator);
  menus.statements = ItemsOf(tables.Statements, InsertionMenu::Statement);
  for (const FunctionRow& row : tables.MatrixFunctions) {
    // Matrix rows are taken without looking at ShowInMenu. The caption is built from the name, and
    // the row's menu caption becomes the explanation.
    menus.matrix.push_back(
        {InsertionMenu::Matrix, MatrixCaption(row.Name, row.ArgCount), row.Menu.MenuCaption});
  }
  menus.booleanFunction = {InsertionMenu::BooleanFunc, U" Boolean( )", Text()};
  return menus;
}

Insertion InsertionFor(const InsertionItem& item, bool withExplanation, TextView lineBreak) {
  switch (item.menu) {
    case InsertionMenu::Function:
      return FunctionInsertion(item.caption);
    case InsertionMenu::Constant:
      return AtEnd(CutAtSeparator(Trim(item.caption)));
    case InsertionMenu::Matrix:
      return MatrixInsertion(item, withExplanation, lineBreak);
    case InsertionMenu::Operator:
      // Not trimmed, so blanks around the operator are inserted with it; a statement loses only
      // its leading ones.
      return AtEnd(CutAtSeparator(item.caption));
    case InsertionMenu::BooleanFunc:
      // "Boolean( )" has 10 characters, so 2 back is position 8, right after "(".
      return {TrimLeft(item.caption), 2};
    case InsertionMenu::Statement:
      return AtEnd(TrimLeft(CutAtSeparator(item.caption)));
  }
  return {};
}

EditState InsertAtCaret(const EditState& state, const Insertion& insertion) {
  EditState next = ReplaceSelection(state, insertion.text);
  // The limit matters when nothing was inserted: a function caption without ")" at position 0
  // would otherwise give -1.
  next.selStart = std::max(0, next.selStart - insertion.caretBack);
  return next;
}

InsertionMenus BuildInsertionMenus() {
  CalculatorSession tables;
  return BuildInsertionMenus(tables.Context());
}

}  // namespace bromwich
