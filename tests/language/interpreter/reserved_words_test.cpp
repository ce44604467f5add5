#include "language/interpreter/reserved_words.h"

#include <gtest/gtest.h>

#include <cmath>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich {
namespace {

class ReservedWordsTest : public testing::Test {
 protected:
  InterpreterContext context;
};

TEST_F(ReservedWordsTest, BuildsOncePerContext) {
  EXPECT_FALSE(context.TablesBuilt);
  context.CaseSensitiveNames = false;
  const ReservedWordTable& t = ReservedWords(context);
  EXPECT_TRUE(context.TablesBuilt);
  EXPECT_TRUE(context.CaseSensitiveNames);
  EXPECT_EQ(context.ImmediatePage().PageName(), U"Imidate");
  EXPECT_EQ(context.ImmediatePage().PageIndex(), -1);
  EXPECT_EQ(t.LineBreak, U"\r\n");
  // A second build leaves the state alone.
  context.CaseSensitiveNames = false;
  BuildReservedWords(context);
  EXPECT_FALSE(context.CaseSensitiveNames);
  EXPECT_EQ(t.Operators.size(), 16u);
}

TEST_F(ReservedWordsTest, TableRowsAndCaptions) {
  const ReservedWordTable& t = ReservedWords(context);
  ASSERT_EQ(t.Operators.size(), 16u);
  ASSERT_EQ(t.Statements.size(), 32u);
  ASSERT_EQ(t.Constants.size(), 14u);
  ASSERT_EQ(t.Functions.size(), 26u);
  ASSERT_EQ(t.MatrixFunctions.size(), 7u);
  EXPECT_EQ(t.BooleanIndex, 25);
  EXPECT_EQ(t.Functions[25].NameParen, U"Boolean(");

  EXPECT_EQ(t.Operators[0].Menu.MenuCaption, U" And ,\" ＆ \"");
  EXPECT_EQ(t.Operators[2].Menu.MenuCaption, U" Or ,\" ~ \"");
  EXPECT_EQ(t.Operators[4].Menu.MenuCaption, U"Not ,\"! \"");
  EXPECT_EQ(t.Operators[7].Menu.MenuCaption, U"<>,\"!=\",\"><\"");
  EXPECT_EQ(t.Operators[9].Menu.MenuCaption, U"<=,\"=<\"");
  EXPECT_EQ(t.Operators[11].Menu.MenuCaption, U">=,\"=>\"");
  EXPECT_EQ(t.Operators[15].Menu.MenuCaption, U"=");
  EXPECT_FALSE(t.Operators[1].Menu.ShowInMenu);
  EXPECT_TRUE(t.Operators[1].Menu.MenuCaption.empty());
  EXPECT_EQ(t.Operators[1].Bare, U"&");
  EXPECT_EQ(t.Operators[4].Bare, U"Not");
  EXPECT_EQ(t.Operators[12].Canonical, U".GE.");

  EXPECT_EQ(t.Statements[4].Keyword, U"Exit For");
  EXPECT_EQ(t.Statements[21].Menu.MenuCaption, U"Case ");
  EXPECT_EQ(t.Statements[22].Menu.MenuCaption, U"CaseElse , Case Else");
  EXPECT_EQ(t.Statements[31].Code, 1);
  EXPECT_EQ(t.Statements[11].Code, 24);

  EXPECT_EQ(t.Constants[2].Name, U"2π");
  EXPECT_EQ(t.Constants[10].Menu.MenuCaption, U"Exp1：ｅ=2.718....");
  EXPECT_EQ(t.Constants[13].Name, U"Randomize");

  EXPECT_EQ(t.Functions[12].Name, U"Sinh");
  EXPECT_EQ(t.Functions[15].ArgCount, 2);
  EXPECT_EQ(t.Functions[23].ArgCount, 0);
  EXPECT_EQ(t.Functions[25].Menu.MenuCaption, U"Boolean()：論理評価(真=1,偽=0)");
  EXPECT_FALSE(t.Functions[10].Menu.ShowInMenu);

  EXPECT_EQ(t.MatrixFunctions[6].Name, U"INVMAT");
  EXPECT_EQ(t.MatrixFunctions[0].Menu.MenuCaption,
            U"'連立方程式 A(i,j)･X(j)=B(i) の解\r\n'  書式：X=Gauss(A,B) → X(i)=Inv{A(i,j)}･B(j)");
  for (const auto& row : t.MatrixFunctions) EXPECT_TRUE(row.Menu.ShowInMenu);
}

TEST_F(ReservedWordsTest, ReservedNames) {
  for (const Text name :
       {U"2x", U"sin", U"SIN", U"pai", U"and", U"&", U"!", U".EQ.", U"CaseElse", U"InvMat", U"π",
        U"2π", U"exit for", U"RANDOM", U"Boolean", U".and.", U"gauss", U"Image", U"1i"}) {
    EXPECT_TRUE(IsReservedName(context, name)) << ToUtf8(name);
  }
  for (const Text name : {U"MatInv", U"x", U"ξ", U"φj", U"正解", U"固定端モーメント", U"Sin(", U"",
                          U"j", U"Andy", U"Imag"}) {
    EXPECT_FALSE(IsReservedName(context, name)) << ToUtf8(name);
  }
  context.CaseSensitiveNames = true;
  EXPECT_TRUE(IsReservedName(context, U"DIM"));
}

TEST_F(ReservedWordsTest, Constants) {
  EXPECT_EQ(LookupConstant(context, U"pai"), (ComplexValue{kPi, 0}));
  EXPECT_EQ(LookupConstant(context, U"π"), (ComplexValue{kPi, 0}));
  EXPECT_EQ(LookupConstant(context, U"DPai"), (ComplexValue{kTwoPi, 0}));
  EXPECT_EQ(LookupConstant(context, U"2π"), (ComplexValue{kTwoPi, 0}));
  EXPECT_EQ(LookupConstant(context, U"0.5π"), (ComplexValue{kPi / 2, 0}));
  EXPECT_EQ(LookupConstant(context, U"2pai"), (ComplexValue{kTwoPi, 0}));
  EXPECT_EQ(LookupConstant(context, U"HPi"), (ComplexValue{kPi / 2, 0}));
  EXPECT_EQ(LookupConstant(context, U"0.5pai"), (ComplexValue{kPi / 2, 0}));
  EXPECT_EQ(LookupConstant(context, U"exp1"), (ComplexValue{std::exp(1.0), 0}));
  EXPECT_EQ(LookupConstant(context, U"1I"), (ComplexValue{0, 1}));
  EXPECT_EQ(LookupConstant(context, U"1j"), std::nullopt);
  EXPECT_EQ(LookupConstant(context, U"x"), std::nullopt);
  const auto first = LookupConstant(context, U"Random");
  const auto second = LookupConstant(context, U"random");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->im, 0);
  EXPECT_GE(first->re, 0);
  EXPECT_LT(first->re, 1);
  const auto reseeded = LookupConstant(context, U"Randomize");
  ASSERT_TRUE(reseeded);
  EXPECT_LT(reseeded->re, 1);
}

TEST_F(ReservedWordsTest, BuiltinFunctions) {
  struct Case {
    Text term;
    int row;
    Text rest;
  };
  const Case cases[] = {
      {U"Sinh(x)", 12, U"(x)"},       {U"Log10(2)", 7, U"(2)"},
      {U"Random()", 23, U"()"},       {U"Boolean(a>1)", kBooleanFunction, U"(a>1)"},
      {U"Sin(x)+1", -1, U"Sin(x)+1"}, {U"sin(x)", 0, U"(x)"},
      {U"SQR(4)", 10, U"(4)"},        {U"Sine(x)", -1, U"Sine(x)"},
      {U"Sin (x)", -1, U"Sin (x)"},   {U"", -1, U""},
      {U"Log2(8)", 8, U"(8)"},        {U"Randomize()", 24, U"()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.term));
    Text term = c.term;
    EXPECT_EQ(FindBuiltinFunction(context, term), c.row);
    EXPECT_EQ(term, c.rest);
  }
}

TEST_F(ReservedWordsTest, MatrixFunctions) {
  EXPECT_EQ(FindMatrixFunction(context, U"Gauss(A,B)"), 0);
  EXPECT_EQ(FindMatrixFunction(context, U"invmat(A)"), 6);
  EXPECT_EQ(FindMatrixFunction(context, U"MatI3(A)"), 5);
  EXPECT_EQ(FindMatrixFunction(context, U"MatInv(A)"), -1);
  EXPECT_EQ(FindMatrixFunction(context, U"Gauss(A,B)+1"), -1);
}

TEST_F(ReservedWordsTest, SameNameFollowsCaseSensitivity) {
  context.CaseSensitiveNames = true;
  EXPECT_FALSE(SameName(context, U"Abc", U"ABC"));
  EXPECT_TRUE(SameName(context, U"Abc", U"Abc"));
  EXPECT_FALSE(SameName(context, U"Abc", U"Abcd"));
  context.CaseSensitiveNames = false;
  EXPECT_TRUE(SameName(context, U"Abc", U"ABC"));
  EXPECT_TRUE(SameName(context, U"Ξ", U"ξ"));
  EXPECT_TRUE(SameName(context, U"ＡＢ", U"ａｂ"));
  EXPECT_FALSE(SameName(context, U"Ａ", U"A"));
  EXPECT_FALSE(SameName(context, U"正解", U"正"));
}

}  // namespace
}  // namespace bromwich
