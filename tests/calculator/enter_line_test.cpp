/*
 * Passes typed lines to EnterLine and checks the returned label, the notice and the memories left
 * behind. Each test starts with a fresh session, but lines within a test share its memories, so
 * their order matters.
 */
#include "calculator/core/enter_line.h"

#include <gtest/gtest.h>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "support/recording_display.h"

namespace bromwich {
namespace {

class EnterLineTest : public ::testing::Test {
 protected:
  std::string Enter(const char* line) { return ToUtf8(EnterLine(context, FromUtf8(line)).label); }

  // Declaration order matters: session takes the display's address, and context refers into
  // session.
  test::RecordingDisplay display;
  CalculatorSession session{&display};
  InterpreterContext& context = session.Context();
};

TEST_F(EnterLineTest, RoutesAndShowsTheResultLabel) {
  EXPECT_EQ(Enter("3+2*(10+6)/5*3"), "22.2");
  EXPECT_EQ(Enter("π"), "3.14159");  // six digits with 結果を単精度表示 ticked
  context.SingleDisplay = false;
  EXPECT_EQ(Enter("π"), "3.14159265358979");
  EXPECT_EQ(Enter("a=1+2j"), "1+2j");
  EXPECT_EQ(Enter("f(a)=1"), "Error");  // an assignment to the undeclared array f
  EXPECT_EQ(Enter("(a=1"), "Error");
  EXPECT_TRUE(display.messages.empty());
  EXPECT_EQ(Enter("global x"), "0");
  EXPECT_EQ(Enter("   GLOBAL y"), "0");
  EXPECT_EQ(Enter("Dim V(3)"), "0");
  EXPECT_EQ(Enter("dim B(2,2), C"), "0");
  // V exists already, and a second Dim does not resize it.
  EXPECT_EQ(Enter("Dim V(4)"), "Error");
  EXPECT_EQ(Enter("xglobal y"), "Error");
  EXPECT_EQ(Enter("Global"), "Error");
  // The rejected lines above add no memory.
  EXPECT_EQ(context.ImmediatePage().NumofMemory(), 6);  // a, x, y, V, B, C
}

TEST_F(EnterLineTest, HidesTheNoticeFirst) {
  EXPECT_EQ(Enter("Sin=1"), "Error");
  EXPECT_TRUE(display.label5Visible);
  EXPECT_EQ(display.label5, U"Sin is Reserved Word");
  EXPECT_EQ(Enter("1"), "1");
  EXPECT_FALSE(display.label5Visible);
}

TEST_F(EnterLineTest, TinyPartsAreCleanedInSingleDisplay) {
  // In doubles, sin(π) is about 1.2E-16, not 0; the single display drops this imaginary residue,
  // the full one keeps it.
  EXPECT_EQ(Enter("Exp(1j*π)"), "-1");
  context.SingleDisplay = false;
  EXPECT_NE(Enter("Exp(1j*π)"), "-1");
}

}  // namespace
}  // namespace bromwich
