// The expression cache: names are still resolved at each evaluation, and it stays bounded.

#include <gtest/gtest.h>

#include <string>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich::test {
namespace {

// What a name stands for is decided at each evaluation, not when the text was compiled.
TEST(ExpressionCache, NamesAreResolvedAtEachEvaluation) {
  CalculatorSession session;
  ClsCode& page = session.Context().ImmediatePage();
  double re = 0, im = 0;
  EXPECT_FALSE(page.ACalcu(U"q(1)+1", re, im));
  ASSERT_TRUE(page.AImidateStatement(U"q=2", re, im));
  ASSERT_TRUE(page.ACalcu(U"q(1)+1", re, im));
  EXPECT_EQ(re, 3.0);
  page.AEraseMemorys();
  ASSERT_TRUE(page.AImidateStatement(U"Dim q(2)", re, im));
  ASSERT_TRUE(page.AImidateStatement(U"q(1)=7", re, im));
  ASSERT_TRUE(page.ACalcu(U"q(1)+1", re, im));
  EXPECT_EQ(re, 8.0);
  session.SetCaseSensitive(true);
  EXPECT_FALSE(page.ACalcu(U"Q(1)+1", re, im));
  EXPECT_GT(session.Context().Expressions.Size(), 0u);
}

// Each text is compiled at its first use; a full cache is emptied before the next evaluation from
// the top, and what it held compiles again.
TEST(ExpressionCache, StaysBounded) {
  CalculatorSession session;
  InterpreterContext& context = session.Context();
  ClsCode& page = context.ImmediatePage();
  double re = 0, im = 0;
  for (int k = 0; k < static_cast<int>(ExpressionCache::kCapacity) + 100; ++k) {
    const Text text = FromUtf8(std::to_string(k) + "+1");
    ASSERT_TRUE(page.ACalcu(text, re, im));
    ASSERT_TRUE(page.ACalcu(text, re, im));
    ASSERT_EQ(re, k + 1.0);
  }
  EXPECT_LE(context.Expressions.Size(), ExpressionCache::kCapacity);
  ASSERT_TRUE(page.ACalcu(U"2*(3+4)", re, im));
  EXPECT_EQ(re, 14.0);
}

}  // namespace
}  // namespace bromwich::test
