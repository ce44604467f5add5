// The stop request is polled outside the executor too: in the first pass, the statement analysis
// and the matrix functions' loops. Each stop ends the work with one message.

#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"

namespace bromwich {
namespace {

using test::Program;
using test::ProgramRun;

std::string Assignments(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text.append("a").append(std::to_string(k)).append("=1\r\n");
  return text;
}

TEST(StopPolling, FirstPassAndAnalysisStopWithOneMessage) {
  const Text program = FromUtf8(Assignments(200) + "return 1\r\nend");
  ProgramRun whole;
  whole.Run(program);
  ASSERT_TRUE(whole.ok) << whole.Messages();
  const int polls = whole.display.polls;
  // Early: in the first pass; late: inside the analysis of the lines.
  for (const int after : {5, 600}) {
    ProgramRun run;
    run.display.stopAfterPolls = after;
    run.Run(program);
    EXPECT_FALSE(run.ok) << after;
    EXPECT_EQ(run.Messages(), "解析時異常終了\r\nプログラム実行中断\n") << after;
    EXPECT_LT(run.display.polls, polls) << after;
  }
}

TEST(StopPolling, AMatrixInversionStopsInsideItsLoops) {
  const Text program = Program({"Dim A(40,40), B(40,40)", "For I = 0 To 40", "A(I,I)=2", "Next",
                                "B=Invmat(A)", "Return B(0,0)", "end"});
  ProgramRun whole;
  whole.Run(program);
  ASSERT_TRUE(whole.ok) << whole.Messages();
  const int polls = whole.display.polls;  // 41 × 41 of them inside Invmat
  ProgramRun run;
  run.display.stopAfterPolls = polls - 41 * 20;
  run.Run(program);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.Messages(), "実行時異常終了\r\nプログラム実行中断\n");
}

}  // namespace
}  // namespace bromwich
