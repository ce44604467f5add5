#include "language/interpreter/analysis/statement_text.h"

#include <gtest/gtest.h>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/analysis/statement_kind.h"
#include "language/interpreter/analysis/statement_pieces.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich {
namespace {

TEST(ClassifyStatement, PrefixTestInTableOrder) {
  CalculatorSession session;
  InterpreterContext& context = session.Context();
  struct Case {
    Text line;
    std::int16_t code;
    Text rest;
  };
  const Case cases[] = {
      {U"Format = 1", StatementKind::For, U"mat = 1"},
      {U"Done = 1", StatementKind::Do, U"ne = 1"},
      {U"Ends = 2", StatementKind::End, U"s = 2"},
      {U"Dimension = 3", StatementKind::Dim, U"ension = 3"},
      {U"Nextval = 1", StatementKind::Next, U"val = 1"},
      {U"Whilex = 3", StatementKind::While, U"x = 3"},
      {U"exit for", StatementKind::ExitFor, U""},
      {U"ExitDo", StatementKind::ExitDo, U""},
      {U"Else If a Then", StatementKind::ElseIf, U"a Then"},
      {U"ElseIf a Then", StatementKind::ElseIf, U"a Then"},
      {U"Else", StatementKind::Else, U""},
      {U"End If", StatementKind::EndIf, U""},
      {U"EndIf", StatementKind::EndIf, U""},
      {U"Case Else", StatementKind::CaseElse, U""},
      {U"Case <10", StatementKind::Case, U"<10"},
      {U"End Select", StatementKind::EndSelect, U""},
      {U"End Function", StatementKind::End, U""},
      {U"EndFunction", StatementKind::End, U""},
      {U"Exit Function", StatementKind::ExitFunction, U""},
      {U"Function F(a)", StatementKind::FunctionHeader, U"F(a)"},
      {U"return   x", StatementKind::Return, U"x"},
      {U"Select Case a", StatementKind::SelectCase, U"Case a"},
      {U"GLOBAL a", StatementKind::Global, U"a"},
      {U"Call F(1)", StatementKind::Call, U"F(1)"},
      {U"Loop Until i>10", StatementKind::Loop, U"Until i>10"},
  };
  for (const Case& c : cases) {
    Text text = c.line;
    EXPECT_EQ(ClassifyStatement(context, text), c.code) << ToUtf8(c.line);
    EXPECT_EQ(text, c.rest) << ToUtf8(c.line);
  }
}

TEST(ClassifyStatement, NoKeywordLeavesTheText) {
  CalculatorSession session;
  InterpreterContext& context = session.Context();
  Text text = U"x = 1";
  EXPECT_EQ(ClassifyStatement(context, text), -1);
  EXPECT_EQ(text, U"x = 1");
  Text empty;
  EXPECT_EQ(ClassifyStatement(context, empty), -1);
}

TEST(FormatListEntry, NumberRightAlignedInFiveColumns) {
  EXPECT_EQ(FormatListEntry(11, U"For j = 0 To 3"), U"   12: For j = 0 To 3");
  EXPECT_EQ(FormatListEntry(0, U""), U"    1: ");
  EXPECT_EQ(FormatListEntry(32766, U"x"), U"32767: x");
  EXPECT_EQ(FormatListEntry(123455, U"x"), U"23456: x");
}

TEST(NextToken, CutsAtTheSeparatorIgnoringCase) {
  Text text = U"  a = 1 : b ";
  EXPECT_EQ(NextToken(text, U":"), U"a = 1");
  EXPECT_EQ(text, U" b ");
  EXPECT_EQ(NextToken(text, U":"), U"b");
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(NextToken(text, U":"), U"");
  Text words = U"xANDy";
  EXPECT_EQ(NextToken(words, U"and"), U"x");
  EXPECT_EQ(words, U"y");
}

TEST(CutStatementPieces, CommentsColonsAndEmptyPieces) {
  struct Case {
    Text program;
    std::vector<Text> pieces;
  };
  const Case cases[] = {
      {U"a=1 'note 'more", {U"a=1 'note"}},
      {U"x=1: 'comment", {U"x=1", U""}},
      {U"x=1 'comment", {U"x=1"}},
      {U"a=1::b=2", {U"a=1", U"", U"b=2"}},
      {U"'only\r\n\r\n  ' more\r\n", {}},
      {U"a=1:'dropped:b=2", {U"a=1"}},
      {U"x=1\r\n  y = 2  \r\nend", {U"x=1", U"y = 2", U"end"}},
      {U"x=1\ny=2\rend", {U"x=1", U"y=2", U"end"}},
      {U"a=1\r\r\nb=2\t", {U"a=1", U"b=2"}},
      {U"\tx=1 : y=2\r\n\r\n", {U"x=1", U"y=2"}},
      {U"for i=0 to 3: x=x+i: next", {U"for i=0 to 3", U"x=x+i", U"next"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CutStatementPieces(c.program), c.pieces) << ToUtf8(c.program);
}

}  // namespace
}  // namespace bromwich
