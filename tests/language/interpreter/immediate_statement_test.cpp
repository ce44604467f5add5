/*
 * Enters single lines as on the calculator's input line: expressions, assignments and
 * declarations. An assignment answers with the assigned value and creates the variable when
 * needed. Names missing on the immediate page are read from the Main page, but assignments never
 * write there.
 */
#include "support/language_fixture.h"

namespace bromwich {
namespace {

using test::LanguageTest;

class ImmediateStatements : public LanguageTest {};

TEST_F(ImmediateStatements, LinesOfTheCalculator) {
  EXPECT_EQ(Eval("1+2j"), "1+2j");
  EXPECT_EQ(Eval("x=3"), "3");
  EXPECT_EQ(Eval("x*2"), "6");
  EXPECT_EQ(Eval("p=1+2j"), "1+2j");
  EXPECT_EQ(Eval("p^2"), "-3+4j");
  EXPECT_EQ(Eval(" y = 4 "), "4");
  EXPECT_EQ(Eval("(1+2"), "Error");
  EXPECT_EQ(Eval("f(a=1)"), "Error");  // no "=" at the top: a destination without expression
  EXPECT_EQ(Eval("Boolean(x=3)"), "1");
  EXPECT_EQ(Eval("=5"), "Error");
  EXPECT_EQ(Eval("x="), "Error");
}

TEST_F(ImmediateStatements, Declarations) {
  EXPECT_TRUE(Statement("Dim A(3), B(2,2)"));
  EXPECT_EQ(Immediate().NumofMemory(), 2);
  EXPECT_EQ(Eval("A(2)=5"), "5");
  EXPECT_EQ(Eval("A(9)=1"), "Error");
  EXPECT_TRUE(Statement("Global g"));
  EXPECT_TRUE(Statement("global g"));
  EXPECT_TRUE(Statement("  GLOBAL h, k  "));
  EXPECT_FALSE(Statement("Redim q"));
  EXPECT_FALSE(Statement("Dim"));
  EXPECT_FALSE(Statement("Dim C(1), D(-1), E"));  // keeps C
  EXPECT_EQ(Immediate().AzIsVariableSearch(U"C").Kind, VariableKind::Memory);
  EXPECT_EQ(Immediate().AzIsVariableSearch(U"E").Kind, VariableKind::None);
}

TEST_F(ImmediateStatements, ReadsTheMainPageAfterARun) {
  context.Pages.push_back(std::make_unique<ClsCode>(context));
  ClsCode& main = *context.Pages.back();
  main.SetPageName(U"Main");
  main.SetPageIndex(0);
  ASSERT_TRUE(main.AStateMentDimension({U"local"}));
  std::int16_t position = 0;
  // Main's variable is filled directly, so no program has to run before the immediate page reads
  // it.
  main.AzVariableValueDirectSet(0, 0, 0, position, ComplexValue{42, 0});
  EXPECT_EQ(Eval("local+1"), "43");
  // From here on the new variable hides Main's, which must keep its 42.
  EXPECT_EQ(Eval("local=1"), "1");  // creates a global instead
  EXPECT_EQ(Eval("local"), "1");
  EXPECT_EQ(main.Memories()[0].Values[0], (ComplexValue{42, 0}));
}

TEST_F(ImmediateStatements, RealPartAndMalformedLines) {
  double real = -1;
  EXPECT_TRUE(EvalImmediateReal(context, U"g=2+5j", real));
  EXPECT_EQ(real, 2);
  // A failed line leaves the output argument alone: real still holds the 2 of the line before.
  EXPECT_FALSE(EvalImmediateReal(context, U"g=", real));
  EXPECT_EQ(real, 2);
  // The explicit length 3 keeps the zero byte inside the string; without it the text would end
  // after "a".
  const std::string lines[] = {std::string(100000, '('),
                               std::string(100000, ')'),
                               "\xff\xfe\x80(",
                               std::string("a\0b", 3),
                               "\t\r\n\x01",
                               "Dim " + std::string(5000, '('),
                               "x=" + std::string(3000, '(')};
  // Each malformed line is tried both as an evaluation and as a statement, and neither may leave a
  // depth count behind.
  for (const std::string& line : lines) {
    EXPECT_EQ(Eval(line), "Error");
    EXPECT_FALSE(Statement(line));
  }
  EXPECT_EQ(context.EvaluationDepth, 0);
}

}  // namespace
}  // namespace bromwich
