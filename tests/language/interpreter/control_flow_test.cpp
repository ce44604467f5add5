// Programs whose control flow decides the value: loops, branches, Select Case, exits.

#include <gtest/gtest.h>

#include "program_fixture.h"

namespace bromwich::test {
namespace {

// The outer loop runs for X = 15, 13 and 11. The inner one tests at the bottom and stops once i is
// 11, after eleven passes of 100 each: 3 * 1100 = 3300. Resetting i inside the outer loop is what
// repeats the inner count.
TEST(ControlFlow, DoLoopSampleReturns3300) {
  ProgramRun run;
  run.Run(Program({"X=15", "y=0", "do while X>10", "  i=0", "  do", "    i=i+1", "    y = y + 100",
                   "  loop until  i>10", "  X=X-2", "loop", "Return y", "end"}));
  EXPECT_TRUE(run.ok) << run.Messages();
  EXPECT_EQ(run.value, (ComplexValue{3300, 0}));
  EXPECT_EQ(run.Kai(), "Result=3300");
  EXPECT_TRUE(run.display.messages.empty());
}

// The selector's assignment is passed in, so one program can be led into each of its branches. The
// comment lines at the top must not disturb the analysis.
Text SelectSample(const char* a) {
  return Program({"''***********************************", "' Select Case 文",
                  "'***********************************", a, "Select Case a", "Case 1",
                  "  return 1", "Case <10", "  return 2", "Case <20", "  return 3", "Case =>100",
                  "  return 4", "Case else", "  return 50", "end select", "end"});
}

// The first matching Case wins: 1 also satisfies "Case <10" but returns 1. In the same way 20
// meets "Case <20" and returns 3, while 30 fits no range and reaches Case else.
TEST(ControlFlow, SelectCaseSample) {
  struct Case {
    const char* assignment;
    double expected;
  };
  // "Case <10" reads as a=<10 and so matches 10 itself.
  const Case cases[] = {{"a=50", 50}, {"a=10", 2}, {"a=1", 1},  {"a=15", 3},
                        {"a=100", 4}, {"a=-3", 2}, {"a=20", 3}, {"a=30", 50}};
  for (const Case& c : cases) {
    ProgramRun run;
    run.Run(SelectSample(c.assignment));
    EXPECT_TRUE(run.ok) << c.assignment << run.Messages();
    EXPECT_EQ(run.value.re, c.expected) << c.assignment;
  }
}

TEST(ControlFlow, CaseListsAndTheSelectorEvaluatedInEachTest) {
  ProgramRun run;
  // The selector n is re-read in every test: the branch-0 stretch and Case lists with commas.
  run.Run(Program({"n=0", "r=0", "Select Case n+1", "r=r+10", "Case 5, 1", "r=r+1", "Case Else",
                   "r=r+100", "End Select", "Return r", "end"}));
  EXPECT_TRUE(run.ok) << run.Messages();
  // The stretch before the first Case runs and makes r 10. The selector n+1 is 1, which matches
  // the second entry of "Case 5, 1" and adds 1. Case Else must stay out, or the result would be
  // 111.
  EXPECT_EQ(run.value.re, 11);
}

// After a loop the variable stands one step past the last pass, so 0 To 3 leaves 4 and 3 To 0
// leaves -1. A loop that is skipped leaves the start value. The start 1+2j counts with its real
// part: 1, 2 and 3 are three passes.
TEST(ControlFlow, ForLoopsRunOnTheirOwnCounter) {
  struct Case {
    const char* header;
    double passes;
    double after;
  };
  const Case cases[] = {
      {"For I = 0 To 3", 4, 4},          {"For I = 3 To 0 Step -1", 4, -1},
      {"For I = 0 To 3 Step -1", 0, 0},  {"For I = 1+2j To 3", 3, 4},
      {"for i=0 TO 1 step 0.5", 3, 1.5}, {"For I = 5 To 5", 1, 6},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Run(Program({"n=0", c.header, "n=n+1", "Next", "Return n*1000+I", "end"}));
    EXPECT_TRUE(run.ok) << c.header << run.Messages();
    // Passes and final value share one number. For 3 To 0 it is 4*1000 - 1 = 3999.
    EXPECT_EQ(run.value.re, c.passes * 1000 + c.after) << c.header;
  }
}

TEST(ControlFlow, AssigningTheLoopVariableChangesNeitherCounterNorPasses) {
  ProgramRun run;
  run.Run(Program({"n=0", "For I = 0 To 3", "I=100", "n=n+1", "Next", "Return n*1000+I", "end"}));
  EXPECT_EQ(run.value.re, 4004);
}

TEST(ControlFlow, StepZeroCountsDownward) {
  ProgramRun run;
  // Step 0 with start < end skips the body at once, as a downward loop would.
  run.Run(Program({"n=0", "For I = 0 To 3 Step 0", "n=n+1", "Next", "Return n", "end"}));
  EXPECT_TRUE(run.ok);
  EXPECT_EQ(run.value.re, 0);
}

TEST(ControlFlow, ExitForInsideIfContinuesRightAfterNext) {
  ProgramRun run;
  run.Run(Program({"s=0", "For i=0 to 10", "  If i=3 Then", "    Exit For", "  EndIf", "  s=s+1",
                   "Next", "s=s+100", "Return s*100+i", "end"}));
  EXPECT_TRUE(run.ok) << run.Messages();
  // Three full passes make s 3, and the statement after Next raises it to 103. i keeps 3, since
  // Exit For leaves without another step: 103*100 + 3.
  EXPECT_EQ(run.value.re, 10300 + 3);
}

// The exit sits inside an If, inside a Select Case, inside the Do. It must unwind both branches
// and the Do but not the For, so that t=t+i still runs. i is 4 at the exit for k=1 and again for
// k=2, which gives 8. The two passes use the two spellings, ExitDo and Exit Do.
TEST(ControlFlow, ExitDoFromNestedBranchesLeavesTheRightLoop) {
  ProgramRun run;
  run.Run(
      Program({"t=0", "For k=1 to 2", "  i=0", "  Do", "    i=i+1", "    Select Case i",
               "    Case 4", "      If k=1 Then", "        ExitDo", "      Else", "        Exit Do",
               "      EndIf", "    End Select", "  Loop", "  t=t+i", "Next", "Return t", "end"}));
  EXPECT_TRUE(run.ok) << run.Messages();
  EXPECT_EQ(run.value.re, 8);
}

// Branches are tried from the top, so a=1 takes the first one although it also satisfies 0<a &
// a<10. The chain mixes "&" with "and", and "elseif" with "else if". 50 lies between the ranges
// and falls to the final else.
TEST(ControlFlow, IfElseIfElseChainWithAndForms) {
  const char* const program[] = {"global a",    "if a=1 then",
                                 "return -1",   "elseif 0<a & a<10 then",
                                 "return 1",    "elseif 0<a and a<20 then",
                                 "return 2",    "else if a>=100 then",
                                 "return 4",    "else",
                                 "return -999", "endif",
                                 "end"};
  struct Case {
    const char* a;
    double expected;
  };
  const Case cases[] = {{"a=1", -1}, {"a=5", 1}, {"a=15", 2}, {"a=150", 4}, {"a=50", -999}};
  for (const Case& c : cases) {
    ProgramRun run;
    // The value has to be set before the program runs, as the program itself assigns nothing to a.
    run.Line(c.a);
    Text text;
    for (const char* line : program) text += FromUtf8(line) + U"\r\n";
    run.Run(text);
    EXPECT_TRUE(run.ok) << c.a << run.Messages();
    EXPECT_EQ(run.value.re, c.expected) << c.a;
    // The repeated declaration of a keeps the value given on the input line.
  }
}

TEST(ControlFlow, OneLineIfIgnoresTheTextAfterThen) {
  ProgramRun run;
  run.Run(
      Program({"b=0", "If 1=1 Then b=2", "EndIf", "If 1=1 Then: b=b+5: EndIf", "Return b", "end"}));
  EXPECT_TRUE(run.ok) << run.Messages();
  // b=2 after Then is dropped, and the EndIf that follows still closes the block. In the second
  // form the colons make separate statements, so b=b+5 does run: 0 + 5, not 2 + 5.
  EXPECT_EQ(run.value.re, 5);
}

// A test at the top can skip the body altogether, as i<0 does with 0 passes. A test at the bottom
// lets it run once even if the condition for leaving already holds, as 1=1 does. In the last case
// both tests apply and the bottom one ends the loop at 4, long before i<10 fails.
TEST(ControlFlow, DoWhileAndUntilAtTopAndBottom) {
  struct Case {
    const char* top;
    const char* bottom;
    double expected;
  };
  const Case cases[] = {{"Do While i<5", "Loop", 5},
                        {"Do Until i>=3", "Loop", 3},
                        {"Do", "Loop While i<7", 7},
                        {"Do", "Loop Until i=2", 2},
                        {"Do While i<0", "Loop", 0},
                        {"Do", "Loop Until 1=1", 1},
                        {"Do While i<10", "Loop Until i>=4", 4}};
  for (const Case& c : cases) {
    ProgramRun run;
    run.Run(Program({"i=0", c.top, "i=i+1", c.bottom, "Return i", "end"}));
    EXPECT_TRUE(run.ok) << c.top << " / " << c.bottom << run.Messages();
    EXPECT_EQ(run.value.re, c.expected) << c.top << " / " << c.bottom;
  }
}

TEST(ControlFlow, ColonSeparatedOneLineForLoop) {
  ProgramRun run;
  run.Run(Program({"Dim R(3)", "for i=0 to 3: R(i)=i*i: next", "Return R(3)+R(2)", "end"}));
  EXPECT_TRUE(run.ok) << run.Messages();
  // 3*3 + 2*2 = 13, so Next after a colon closes the loop and the Return is not part of its body.
  EXPECT_EQ(run.value.re, 13);
}

TEST(ControlFlow, ForNextSampleFillsTheArray) {
  ProgramRun run;
  run.Run(Program({"Dim A(10,10)", "for i=0 to 10", "    for j=2 to 9", "        A(i,j)=CPX(i,j)",
                   "    next", "next", "Return A(10,10-1)", "end"}));
  EXPECT_TRUE(run.ok) << run.Messages();
  // Read through the subscript expression 10-1. Column 9 is the last one the inner loop fills, and
  // row 10 the last of the outer one.
  EXPECT_EQ(run.value, (ComplexValue{10, 9}));
}

TEST(ControlFlow, KeywordPrefixesDecideTheStatement) {
  {
    ProgramRun run;  // "Whilex" is no statement of its own: an assignment.
    run.Run(Program({"Whilex = 3", "Return Whilex", "end"}));
    EXPECT_EQ(run.value.re, 3);
  }
  {
    ProgramRun run;  // "Ends = 2" closes Main; what follows opens a page with an empty name.
    run.Run(Program({"x=1", "Ends = 2", "x = 5", "end"}));
    EXPECT_TRUE(run.ok) << run.Messages();
    // Main ends without a Return, so the result is 0 although x was set to 1.
    EXPECT_EQ(run.value.re, 0);
    EXPECT_EQ(run.context.PageCount(), 2);
    EXPECT_EQ(run.context.Pages[1]->PageName(), U"");
  }
  {
    ProgramRun run;  // "Format = 1" is a For statement without "to".
    run.Run(Program({"Format = 1", "end"}));
    // This failure belongs to analysis, before any statement runs, so the status text names a code
    // error and the message ends with the kind of statement.
    EXPECT_EQ(run.Kai(), "Code Error1");
    EXPECT_EQ(run.Messages(), "Main: 1行目解析エラー\r\nFormat = 1:For文\n");
  }
}

TEST(ControlFlow, StepZeroFromAboveRunsUntilStopped) {
  ProgramRun run;
  // A zero step counts as downward, and 3 is never below 0, so the loop has no end of its own. The
  // stop request, made after 300 polls, is what lets the test finish.
  run.display.stopAfterPolls = 300;
  run.Run(Program({"For I = 3 To 0 Step 0", "Next", "end"}));
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.Messages(), "実行時異常終了\r\nプログラム実行中断\n");
}

TEST(ControlFlow, ExitForFromSelectCaseInsideNestedLoops) {
  ProgramRun run;
  run.Run(Program({"n=0", "For i=1 To 3", "  For j=1 To 5", "    Select Case j", "    Case 2",
                   "      Exit For", "    End Select", "    n=n+1", "  Next", "  n=n+100", "Next",
                   "Return n", "end"}));
  ASSERT_TRUE(run.ok) << run.Messages();
  // For each i, j=1 adds 1 and j=2 leaves the inner loop before the addition. The outer loop then
  // adds 100: 3 * 101 = 303.
  EXPECT_EQ(run.value.re, 303);
}

TEST(ControlFlow, FailureInsideABranchAddsTheBranchLinesMessage) {
  ProgramRun run;
  run.Run(Program(
      {"x=1", "If x=1 Then", "Select Case x", "Case 1", "y=1/0", "End Select", "EndIf", "end"}));
  EXPECT_EQ(run.Messages(),
            "Main: 5行目実行エラー\r\ny=1/0\n"
            "Main: 4行目実行エラー\r\nCase 1\n"
            "Main: 2行目実行エラー\r\nIf x=1 Then\n");
}

TEST(ControlFlow, ParenthesisedConditionsWithCallsShowOnlyRealErrors) {
  // A group is tried as arithmetic first; "F(1)=2" then reads as F called with "(1)=2", whose
  // failure is expected and must not reach the message pane.
  ProgramRun run;
  run.Run(Program({"r=0", "If (F(1)=2) Then", "r=1", "EndIf", "Return r+Boolean(F(2)=4)*10", "end",
                   "Function F(x)", "Return x*2", "End Function"}));
  ASSERT_TRUE(run.ok) << run.Messages();
  // F(1)=2 holds and sets r to 1. F(2)=4 holds as well, so Boolean gives 1 and adds 10.
  EXPECT_EQ(run.value.re, 11);
  EXPECT_EQ(run.Messages(), "");

  ProgramRun failing;  // a real error is shown once, by the reading as a condition
  failing.Run(
      Program({"If (F(q)=2) Then", "EndIf", "end", "Function F(x)", "Return x*2", "End Function"}));
  EXPECT_FALSE(failing.ok);
  EXPECT_EQ(failing.Messages(),
            "1行目：引数式 q 実行エラー\nMain: 1行目実行エラー\r\nIf (F(q)=2) Then\n");

  ProgramRun runaway;  // a fault that ends the run is shown even while the group is tried
  // R and S call each other, since neither could call itself by name in an expression. The
  // recursion starts while the group is still being read as arithmetic, where ordinary errors are
  // held back.
  runaway.Run(Program({"If (R(1)+1=2) Then", "EndIf", "end", "Function R(n)", "Return S(n)",
                       "End Function", "Function S(n)", "Return R(n)", "End Function"}));
  EXPECT_FALSE(runaway.ok);
  EXPECT_NE(runaway.Messages().find("実行時異常終了"), std::string::npos) << runaway.Messages();
}

TEST(ControlFlow, EndlessLoopEndsWithTheStopRequest) {
  ProgramRun run;
  run.display.stopAfterPolls = 1000;
  run.Run(Program({"i=0", "Do", "i=i+1", "Loop", "end"}));
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.Messages(), "実行時異常終了\r\nプログラム実行中断\n");
  EXPECT_EQ(run.Kai(), "End of Analize Page Number=1");
  // Stopped before line 1001 of the run: i counts the passes made.
  EXPECT_GT(run.Eval("i").re, 300);
}

// The stop arrives while G loops inside an If of F, which itself runs inside an expression of
// Main. Each of these levels is left without adding a message for its line.
TEST(ControlFlow, StopInsideNestedCallsShowsOneMessage) {
  ProgramRun run;
  run.display.stopAfterPolls = 500;
  run.Run(Program({"x = F(1) + 1", "Return x", "end", "Function F(a)", "If a=1 Then", "Call G()",
                   "EndIf", "End Function", "Function G()", "Do", "Loop", "End Function"}));
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.Messages(), "実行時異常終了\r\nプログラム実行中断\n");
  EXPECT_EQ(run.Kai(), "End of Analize Page Number=3");
}

TEST(ControlFlow, AConditionWrittenAsThreeDotsIsEvaluatedNotAlwaysTaken) {
  ProgramRun run;
  run.Run(
      Program({"x=0", "If 1=2 Then", "x=1", "ElseIf ... Then", "x=2", "EndIf", "Return x", "end"}));
  // Three dots form no condition, so reaching the ElseIf fails the run. The second program puts a
  // plain Else in the same place and returns 2, which ties the failure to the dots and not to the
  // shape of the chain.
  EXPECT_FALSE(run.ok);
  ProgramRun other;
  other.Run(Program({"x=0", "If 1=2 Then", "x=1", "Else", "x=2", "EndIf", "Return x", "end"}));
  EXPECT_EQ(other.value.re, 2);
}

}  // namespace
}  // namespace bromwich::test
