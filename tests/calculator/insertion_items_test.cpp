/*
 * Checks the menus that put functions, constants, operators and statements into the program text
 * at the caret. The fixture builds the menus once per test from a fresh interpreter context. An
 * item then goes through InsertionFor, which turns its caption into text and a caret position, and
 * the result goes through InsertAtCaret, which applies it to an edit state. The expected strings
 * show the outcome with a bar at the caret, so one comparison covers both text and caret.
 */
#include "calculator/core/insertion_items.h"

#include <gtest/gtest.h>

#include "language/interpreter/interpreter_context.h"

namespace bromwich {
namespace {

std::vector<std::string> Captions(const std::vector<InsertionItem>& items) {
  std::vector<std::string> out;
  for (const InsertionItem& item : items) out.push_back(ToUtf8(item.caption));
  return out;
}

// Returns a reference into the caller's vector, so it holds only while that vector lives
// unchanged. An unknown caption throws with the caption as message, which fails the test by name.
const InsertionItem& ItemCaptioned(const std::vector<InsertionItem>& items, const char* caption) {
  for (const InsertionItem& item : items) {
    if (ToUtf8(item.caption) == caption) return item;
  }
  throw std::runtime_error(caption);
}

class InsertionItemsTest : public ::testing::Test {
 protected:
  // Inserts the item into "ab|cd" (caret after "ab"); the text with "|" at the caret.
  std::string Picked(const InsertionItem& item, bool explanation = false) {
    const EditState state = InsertAtCaret({U"abcd", 2, 0}, InsertionFor(item, explanation, U"\n"));
    // selStart counts characters of the UTF-32 text, so the split has to come before the change to
    // UTF-8. In "abπcd" the caret 3 lies after π, whereas byte 3 of the UTF-8 form lies inside it.
    const auto caret = static_cast<std::size_t>(state.selStart);
    return ToUtf8(state.text.substr(0, caret)) + "|" + ToUtf8(state.text.substr(caret));
  }

  InterpreterContext context;
  // Members are built in the order of their declaration, so context has to stay above menus.
  InsertionMenus menus = BuildInsertionMenus(context);
};

TEST_F(InsertionItemsTest, ItemsFollowTheTableRowsWithTheirFlags) {
  EXPECT_EQ(menus.functions.size(), 24u);  // Atn( and Sqr( are not shown
  EXPECT_EQ(Captions(menus.constants),
            (std::vector<std::string>{"π,Pai：3.1415...", "2π,DPai,DPi：6.2831...",
                                      "0.5π,0.5Pai,HPai,HPi：1.570...", "Exp1：ｅ=2.718....",
                                      "1i,1j：Sqrt(-1)", "Random：乱数", "Randomize：乱数初期化"}));
  EXPECT_EQ(Captions(menus.matrix),
            (std::vector<std::string>{"Gauss(,)", "MatxVec(,)", "MatxMat(,)", "MatI1()", "MatJ2()",
                                      "MatI3()", "INVMAT()"}));
  EXPECT_EQ(
      Captions(menus.operators),
      (std::vector<std::string>{" And ,\" ＆ \"", " Or ,\" ~ \"", "Not ,\"! \"", "<>,\"!=\",\"><\"",
                                "<=,\"=<\"", ">=,\"=>\"", ">", "<", "="}));
  EXPECT_EQ(menus.statements.size(), 24u);
  EXPECT_EQ(ToUtf8(menus.statements[0].caption), "Global ");
  EXPECT_EQ(ToUtf8(menus.statements[16].caption), "Case ");
  EXPECT_EQ(ToUtf8(menus.booleanFunction.caption), " Boolean( )");
  EXPECT_EQ(ToUtf8(menus.matrix[1].explanation),
            "'マトリクス A とベクトル B の積\r\n'  書式：C=MatxVec(A,B) → C(i)=ΣA(i,k)･B(k)");
}

TEST_F(InsertionItemsTest, TextAndCaretOfEachMenu) {
  EXPECT_EQ(Picked(ItemCaptioned(menus.constants, "π,Pai：3.1415...")), "abπ|cd");
  EXPECT_EQ(Picked(ItemCaptioned(menus.constants, "Exp1：ｅ=2.718....")), "abExp1|cd");
  // Of the alternatives in a caption the first is inserted. For a function the caret goes just
  // before the closing parenthesis, so in Cpx(,) it stands after the comma.
  EXPECT_EQ(Picked(ItemCaptioned(menus.functions, "Atan() , Atn()")), "abAtan(|)cd");
  EXPECT_EQ(Picked(ItemCaptioned(menus.functions, "Cpx(,)：Cpx(a,b)=a+bj")), "abCpx(,|)cd");
  EXPECT_EQ(Picked(ItemCaptioned(menus.statements, "ExitFor , Exit For")), "abExitFor |cd");
  EXPECT_EQ(Picked(ItemCaptioned(menus.statements, "If  Then")), "abIf  Then|cd");
  EXPECT_EQ(Picked(menus.operators[0]), "ab And |cd");
  EXPECT_EQ(Picked(menus.operators[3]), "ab<>|cd");
  EXPECT_EQ(Picked(menus.booleanFunction), "abBoolean(| )cd");
  // A matrix item puts the caret right after the opening parenthesis, before the comma, unlike the
  // function Cpx(,).
  EXPECT_EQ(Picked(menus.matrix[1]), "abMatxVec(|,)cd");
  // With the explanation on, its lines come first, their CR LF turned into the line break passed
  // in, and one more break separates them from the inserted text. The caret is still counted from
  // the inserted call.
  EXPECT_EQ(Picked(menus.matrix[1], true),
            "ab'マトリクス A とベクトル B の積\n'  書式：C=MatxVec(A,B) → C(i)=ΣA(i,k)･B(k)\n"
            "MatxVec(|,)cd");
}

TEST_F(InsertionItemsTest, InsertionReplacesTheSelection) {
  const Insertion pi = InsertionFor(menus.constants[0], false, U"\n");
  // The selection of 2 from position 1 is "bc". One character replaces it, so the caret ends at 1
  // + 1 = 2 with nothing selected.
  EXPECT_EQ(InsertAtCaret({U"abcd", 1, 2}, pi), (EditState{U"aπd", 2, 0}));
  // A function caption without ")" inserts nothing and only moves the caret.
  const InsertionItem broken{InsertionMenu::Function, U"Sin(", U""};
  EXPECT_EQ(InsertAtCaret({U"abcd", 2, 0}, InsertionFor(broken, false, U"\n")),
            (EditState{U"abcd", 1, 0}));
  // At the start of the text there is no place to the left, so the caret stays at 0 instead of
  // becoming -1.
  EXPECT_EQ(InsertAtCaret({U"", 0, 0}, InsertionFor(broken, false, U"\n")), (EditState{U"", 0, 0}));
}

}  // namespace
}  // namespace bromwich
