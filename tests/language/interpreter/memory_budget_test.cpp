// The memories of all pages share one element budget: a short program cannot take the machine's
// memory, and what a page releases can be declared again.

#include <gtest/gtest.h>

#include <string>

#include "language/interpreter/memory/memory_record.h"
#include "program_fixture.h"

namespace bromwich {
namespace {

using test::ProgramRun;

// "Dim a0(32767)", "Dim a1(32767)", … : 32768 elements each.
std::string Declarations(int first, int count) {
  std::string text;
  for (int k = first; k < first + count; ++k) {
    text += "Dim a" + std::to_string(k) + "(32767)\r\n";
  }
  return text;
}

constexpr int kArraysInBudget = static_cast<int>(kMemoryElementBudget / kMaxMemoryElements);

TEST(MemoryBudget, ADeclarationPastTheBudgetIsAFaultWithAMessage) {
  ProgramRun run;
  run.Run(FromUtf8(Declarations(0, 1000) + "return 1\r\nend"));
  EXPECT_FALSE(run.ok);
  EXPECT_NE(run.Messages().find("メモリの要素数が上限を超えました"), std::string::npos)
      << run.Messages();
  EXPECT_LE(run.context.MemoryElements, kMemoryElementBudget);
}

TEST(MemoryBudget, IsSharedByAllPagesAndGivenBackWhenPagesGo) {
  ProgramRun run;
  // Globals take half of the budget and one element; Main may take the rest and no more.
  for (int k = 0; k < kArraysInBudget / 2; ++k) {
    run.Line(("Dim g" + std::to_string(k) + "(32767)").c_str());
  }
  run.Line("s=1");
  const std::string half = Declarations(0, kArraysInBudget / 2 - 1);
  run.Run(FromUtf8(half + "return 1\r\nend"));
  EXPECT_TRUE(run.ok) << run.Messages();
  run.Run(FromUtf8(half + "Dim z(32767)\r\nreturn 2\r\nend"));
  EXPECT_FALSE(run.ok);
  // The next analysis releases the old pages: the same program runs again.
  run.Run(FromUtf8(half + "return 3\r\nend"));
  EXPECT_TRUE(run.ok) << run.Messages();
  EXPECT_EQ(run.value, (ComplexValue{3, 0}));
  run.context.ImmediatePage().AEraseMemorys();
  run.Run(FromUtf8(half + "Dim z(32767)\r\nreturn 4\r\nend"));
  EXPECT_TRUE(run.ok) << run.Messages();
}

}  // namespace
}  // namespace bromwich
