// The matrix functions as terms of programs and input lines.

#include <gtest/gtest.h>

#include <cmath>

#include "program_fixture.h"

namespace bromwich::test {
namespace {

// Compares the parts separately, because elimination and complex division leave rounding errors
// that an exact comparison would reject.
void ExpectNear(ComplexValue actual, ComplexValue expected, double tolerance) {
  EXPECT_NEAR(actual.re, expected.re, tolerance);
  EXPECT_NEAR(actual.im, expected.im, tolerance);
}

// The right-hand side is made from a known solution: SetAmat fills Kai, copies it to 正解 and sets b
// = Amat·Kai. Gauss must then return Kai, so each ratio in 比 is 1. The arrays are Global so that
// the function can fill them and the test can read them after the run.
Text MatrixSample() {
  return Program(
      {"Global Amat(3, 3), b(3), 正解(3), Ans(3), Inv(3, 3), IMat(3, 3), 比(3)", "Call SetAmat()",
       "Ans = Gauss(Amat, b)", "Inv = Invmat(Amat)", "IMat = Matxmat(Amat, Inv)",
       "for i=0 to 3: 比(i)=Ans(i)/正解(i): next", "Return 比(3)", "end", "Function SetAmat()",
       "Dim Kai(3)", "Amat(0,0)=1: Amat(0,1)=1: Amat(0,2)=1: Amat(0,3)=1",
       "Amat(1,0)=1+3j: Amat(1,1)=2-3j: Amat(1,2)=1+2j: Amat(1,3)=5+8j",
       "Amat(2,0)=-2j: Amat(2,1)=2-3j: Amat(2,2)=2+3j: Amat(2,3)=1j",
       "Amat(3,0)=2-3j: Amat(3,1)=1: Amat(3,2)=1j: Amat(3,3)=1+1j",
       "Kai(0)=24487+4864j: Kai(1)=8922+18321j: Kai(2)=-2875+28272j", "Kai(3)=-8821-8031j",
       "for i=0 to 3: 正解(i)=Kai(i): next", "b = MatxVec(Amat, Kai)", "End Function"});
}

TEST(MatrixPrograms, GaussInverseAndProductOfTheSample) {
  ProgramRun run;
  run.Run(MatrixSample());
  ASSERT_TRUE(run.ok) << run.Messages();
  ExpectNear(run.value, {1, 0}, 1e-12);
  for (const char* ratio : {"比(0)", "比(1)", "比(2)", "比(3)"})
    ExpectNear(run.Eval(ratio), {1, 0}, 1e-12);
  // A matrix times its inverse is the identity: 1 on the diagonal and 0 elsewhere.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const std::string element = "IMat(" + std::to_string(i) + "," + std::to_string(j) + ")";
      ExpectNear(run.Eval(element.c_str()), {i == j ? 1.0 : 0.0, 0}, 1e-12);
    }
  }
  // Array-valued functions are worth −1 + 0j as terms.
  EXPECT_EQ(run.Eval("Gauss(Amat, b)"), (ComplexValue{-1, 0}));
}

TEST(MatrixPrograms, SingularSystemFailsTheLine) {
  ProgramRun run;
  // The second row is twice the first, so the determinant 1*4 - 2*2 is 0. Statements divided by
  // ":" count as lines of their own: Dim is 1, the four assignments are 2 to 5, and Gauss is 6.
  run.Run(Program(
      {"Dim A(1,1), B(1), X(1)", "A(0,0)=1: A(0,1)=2: A(1,0)=2: A(1,1)=4", "X=Gauss(A,B)", "end"}));
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.Messages(), "Main: 6行目実行エラー\r\nX=Gauss(A,B)\n");
}

TEST(MatrixPrograms, InvariantsAndShapes) {
  ProgramRun run;
  run.Line("Dim M(1,1), V(1), L(2), S(0,0), R(1,2), Q(2,1), T(2,2)");
  run.Line("M(0,0)=1").Line("M(0,1)=2").Line("M(1,0)=3").Line("M(1,1)=4");
  run.Line("T(0,0)=2").Line("T(0,2)=1").Line("T(1,0)=1").Line("T(1,1)=3").Line("T(1,2)=2");
  run.Line("T(2,0)=1").Line("T(2,1)=1").Line("T(2,2)=1");
  ClsCode& line = run.context.ImmediatePage();
  // Returns whether the evaluation succeeded and leaves its value in v.
  auto eval = [&line](const char* text, ComplexValue& v) {
    return line.ACalcu(FromUtf8(text), v.re, v.im);
  };
  ComplexValue v;
  // For M = (1 2; 3 4) the trace is 1+4 = 5, the sum of squares 1+4+9+16 = 30, and the determinant
  // 1*4 - 2*3 = -2. T leaves element (0,1) at 0, and its determinant is 2*(3-2) + 1*(1-3) = 0, a
  // valid value and no failure.
  ASSERT_TRUE(eval("MatI1(M)", v));
  EXPECT_EQ(v, (ComplexValue{5, 0}));
  ASSERT_TRUE(eval("MatJ2(M)", v));
  EXPECT_EQ(v, (ComplexValue{30, 0}));
  ASSERT_TRUE(eval("MatI3(M)", v));
  EXPECT_EQ(v, (ComplexValue{-2, 0}));
  ASSERT_TRUE(eval("MatI3(T)", v));
  EXPECT_EQ(v, (ComplexValue{0, 0}));
  // Bounds are highest subscripts, so R(1,2) is 2 by 3 and not square. Gauss(T,V) has three
  // equations for two right-hand values, MatxMat(M,Q) meets 2 columns with 3 rows, and the last
  // two have a wrong number of arguments.
  for (const char* term :
       {"MatI1(R)", "MatI3(S)", "Gauss(T,V)", "Gauss(R,V)", "Gauss(M,M)", "MatxVec(M,L)",
        "MatxMat(M,Q)", "MatxMat(V,M)", "INVMAT(R)", "MatI1(nothing)", "Gauss(M)", "MatI1(M,M)"}) {
    EXPECT_FALSE(eval(term, v)) << term;
  }
  ASSERT_TRUE(eval("MatxMat(R,Q)", v));
  EXPECT_EQ(v, (ComplexValue{-1, 0}));
  // The term itself is worth only -1; the product, 2 by 3 times 3 by 2, waits in the page's
  // MatrixResult.
  EXPECT_EQ(line.MatrixResult().Dimensions(), 2);
  EXPECT_EQ(line.MatrixResult().Rows(), 2);
  EXPECT_EQ(line.MatrixResult().Columns(), 2);
}

TEST(MatrixPrograms, LongerRightHandSideIsIgnoredBeyondTheOrder) {
  ProgramRun run;
  run.Run(Program({"Dim A(1,1), B(3), X(1)", "A(0,0)=2: A(1,1)=4", "B(0)=2: B(1)=8: B(2)=99",
                   "X=Gauss(A,B)", "Return X(0)*10+X(1)", "end"}));
  // The equations 2x = 2 and 4y = 8 give 1 and 2, so the returned value is 1*10+2 = 12; B(2)=99
  // has no row to belong to.
  ASSERT_TRUE(run.ok) << run.Messages();
  EXPECT_EQ(run.value.re, 12);
}

TEST(MatrixPrograms, DeterminantOfOneByOneIsAFaultOfTheEvaluation) {
  ProgramRun run;
  run.Run(Program({"Dim S(0,0)", "S(0,0)=5", "Return MatI3(S)", "end"}));
  EXPECT_FALSE(run.ok);
  // rfind from position 0 tests for a prefix: the whole run ends with this message, unlike the
  // singular system, which names its line.
  EXPECT_EQ(run.Messages().rfind("実行時異常終了\r\n", 0), 0u) << run.Messages();
}

TEST(MatrixPrograms, DeterminantAboveOrderTenIsRefused) {
  ProgramRun run;
  // The bound 10 means eleven rows and columns, the smallest order above the limit.
  run.Line("Dim Big(10,10)");
  double re = 0, im = 0;
  EXPECT_FALSE(run.context.ImmediatePage().ACalcu(U"MatI3(Big)", re, im));
}

TEST(MatrixPrograms, ArraysPassedToFunctionsAreMatrixArguments) {
  ProgramRun run;
  // Inside Tr the parameter A stands for Main's whole array M, so its trace is 1+2 = 3.
  run.Run(Program({"Dim M(1,1)", "M(0,0)=1: M(1,1)=2", "Return Tr(M)", "end", "Function Tr(A)",
                   "Return MatI1(A)", "End Function"}));
  ASSERT_TRUE(run.ok) << run.Messages();
  EXPECT_EQ(run.value.re, 3);
}

}  // namespace
}  // namespace bromwich::test
