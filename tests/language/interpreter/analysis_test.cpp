// The first pass and statement analysis: pages, the execution list, analysis messages and the
// run driver's status texts.

#include <gtest/gtest.h>

#include "language/interpreter/analysis/first_pass.h"
#include "language/interpreter/analysis/statement_kind.h"
#include "language/interpreter/execution/run_driver.h"
#include "program_fixture.h"

namespace bromwich::test {
namespace {

// Pages are numbered in source order with Main first. The four pages cover a header with
// arguments, one without parentheses and one with empty parentheses, and the closings "end", "End
// Function" and "EndFunction".
TEST(FirstPass, PagesAndFunctionHeaders) {
  ProgramRun run;
  ASSERT_TRUE(
      AnalyseAllPages(run.context, Program({"x=1 'note", "end", "Function F(a,b)", "End Function",
                                            "Function G", "EndFunction", "function H()", "end"})));
  ASSERT_EQ(run.context.PageCount(), 4);
  const char* const names[] = {"Main", "F", "G", "H"};
  const int arguments[] = {0, 2, 0, 0};
  for (int p = 0; p < 4; ++p) {
    const ClsCode& page = *run.context.Pages[static_cast<std::size_t>(p)];
    EXPECT_EQ(ToUtf8(page.PageName()), names[p]);
    EXPECT_EQ(page.NumofArg(), arguments[p]);
    EXPECT_EQ(page.PageIndex(), p);
    EXPECT_TRUE(page.Analized());
  }
  EXPECT_EQ(run.context.Pages[1]->Arguments()[1].Name, U"b");
  EXPECT_EQ(run.context.Pages[1]->Lines()[0].SourceIndex, 2);
  EXPECT_EQ(run.context.Pages[1]->Lines()[0].Kind, StatementKind::FunctionHeader);
}

// However the split into pages fails, the user sees the same text, and nothing else is added to
// it; the comparison is with the whole message output.
TEST(FirstPass, SplitFailuresShowThePass1Message) {
  const std::string pass1 =
      "コード解析Pass1 エラー\r\n関数の定義不正(Function...EndFunction不正等)\n";
  const Text programs[] = {
      Program({"x=1"}),                                                // no closing line
      Program({"x=1", "Function F(a)", "end"}),                        // header inside Main
      Program({"x=1", "end", "Function F(a", "end"}),                  // bad header
      Program({"x=0", "end", "x = 1"}),                                // empty-named page, unclosed
      Program({"x=0", "end", "Function F()", "Function G()", "end"}),  // header inside F
      Program({"end"}),                                                // a page needs two lines
  };
  for (const Text& program : programs) {
    ProgramRun run;
    run.Run(program);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.Messages(), pass1) << ToUtf8(program);
    // A test for the beginning alone, because the number behind "Code Error" depends on the
    // program.
    EXPECT_EQ(run.Kai().rfind("Code Error", 0), 0u);
  }
}

// A source without statements has no page to blame, so the number is 0 and, unlike a failed split,
// no message is shown.
TEST(FirstPass, NoStatementsIsCodeError0WithoutAMessage) {
  for (const Text& program : {Text(), Program({"' only a comment", "", "   "})}) {
    ProgramRun run;
    run.Run(program);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.Kai(), "Code Error0");
    EXPECT_TRUE(run.display.messages.empty());
  }
}

// Analysis rewrites each listed line as its number, its text and the indexes it was given.
// Assignments are counted through the page, so x=1, x=2 and x=3 end in 0, 1 and 2. Structure lines
// carry their record's index, and branch lines add the branch: "Else:0:1" is branch 1 of If record
// 0. Return and end get no index.
TEST(Analysis, ExecutionListShowsNumbersRecordsAndBranches) {
  ProgramRun run;
  run.Run(Program({"x=1", "For j = 0 To 3", "If j=1 Then", "x=2", "Else", "x=3", "EndIf", "Next",
                   "Select Case x", "Case 1,2", "Case Else", "End Select", "Do", "Exit Do",
                   "Loop Until x>0", "Return x", "end"}));
  ASSERT_TRUE(run.ok) << run.Messages();
  const char* const expected[] = {"    1: x=1:0",
                                  "    2: For j = 0 To 3:0",
                                  "    3: If j=1 Then:0:0",
                                  "    4: x=2:1",
                                  "    5: Else:0:1",
                                  "    6: x=3:2",
                                  "    7: EndIf:0",
                                  "    8: Next:0",
                                  "    9: Select Case x:0:0",
                                  "   10: Case 1,2:0:1",
                                  "   11: Case Else:0:2",
                                  "   12: End Select:0",
                                  "   13: Do:0",
                                  "   14: Exit Do:0",
                                  "   15: Loop Until x>0:0",
                                  "   16: Return x",
                                  "   17: end"};
  ASSERT_EQ(run.display.programList.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(ToUtf8(run.display.programList[k]), expected[k]);
  }
  // Entry 0 belongs to the Select line, so the first Case is entry 1. Its value list is expanded
  // into an ordinary condition on the selector, "1,2" becoming "x=1 Or x=2", while Case Else needs
  // no expression.
  const SelectRecord& select = run.context.Pages[0]->Program().Selects.at(0);
  EXPECT_EQ(select.Conditions[1].Condition, U"x=1 Or x=2");
  EXPECT_EQ(select.Conditions[1].Test, BranchTest::Condition);
  EXPECT_EQ(select.Conditions[2].Test, BranchTest::Always);
}

struct DetailCase {
  std::vector<const char*> lines;
  // The first message in full: page name, line within the page, the statement and the detail. It
  // has no final newline, which Messages() adds.
  const char* message;
};

TEST(Analysis, EachDetailText) {
  const DetailCase cases[] = {
      {{"next", "end"}, "Main: 1行目解析エラー\r\nnext:Forが無い"},
      {{"loop", "end"}, "Main: 1行目解析エラー\r\nloop:Doが無い"},
      {{"endif", "end"}, "Main: 1行目解析エラー\r\nendif:IFが無い"},
      {{"End Select", "end"}, "Main: 1行目解析エラー\r\nEnd Select:SelectCaseが無い"},
      {{"x+1", "end"}, "Main: 1行目解析エラー\r\nx+1:無効なコード"},
      {{"x=1: 'comment", "end"}, "Main: 2行目解析エラー\r\n:無効なコード"},
      {{"Else", "end"}, "Main: 1行目解析エラー\r\nElse:無効なコード"},
      {{"A(1,1) = 5", "end"}, "Main: 1行目解析エラー\r\nA(1,1) = 5:代入先が不正"},
      {{"= 5", "end"}, "Main: 1行目解析エラー\r\n= 5:代入先が不正"},
      {{"Call G(1)", "end"}, "Main: 1行目解析エラー\r\nCall G(1):Call文 G が無い"},
      {{"For i=0 3", "Next", "end"}, "Main: 1行目解析エラー\r\nFor i=0 3:For文"},
      {{"For i 0 To 3", "Next", "end"}, "Main: 1行目解析エラー\r\nFor i 0 To 3:For文"},
      {{"For i=0 To 3", "x=1", "end"}, "Main: 3行目解析エラー\r\nend:Nextが無い"},
      {{"Do While x<1", "end"}, "Main: 2行目解析エラー\r\nend:Loopが無い"},
      {{"If x Then", "end"}, "Main: 2行目解析エラー\r\nend:Endifが無い"},
      {{"If x", "EndIf", "end"}, "Main: 1行目解析エラー\r\nIf x:IF文"},
      {{"If x Then", "Else", "ElseIf y Then", "EndIf", "end"},
       "Main: 3行目解析エラー\r\nElseIf y Then:Endifが無い"},
      {{"If x Then", "ElseIf y", "EndIf", "end"}, "Main: 2行目解析エラー\r\nElseIf y:Endifが無い"},
      {{"Select x", "End Select", "end"}, "Main: 1行目解析エラー\r\nSelect x:Select Case文"},
      {{"Select Case", "End Select", "end"}, "Main: 1行目解析エラー\r\nSelect Case:Select Case文"},
      {{"Select Case x", "Case", "End Select", "end"},
       "Main: 2行目解析エラー\r\nCase:EndSelectが無い"},
      {{"Select Case x", "Case Else", "Case 1", "End Select", "end"},
       "Main: 3行目解析エラー\r\nCase 1:EndSelectが無い"},
      {{"Select Case x", "Case 1", "end"}, "Main: 3行目解析エラー\r\nend:EndSelectが無い"},
  };
  for (const DetailCase& c : cases) {
    ProgramRun run;
    Text program;
    for (const char* line : c.lines) program += FromUtf8(line) + U"\r\n";
    run.Run(program);
    // The number is that of the failing page counted from 1, and each case here fails in Main.
    EXPECT_EQ(run.Kai(), "Code Error1") << c.message;
    ASSERT_FALSE(run.display.messages.empty()) << c.message;
    EXPECT_EQ(ToUtf8(run.display.messages.front()), c.message);
  }
}

// The number in front of a listed line shows how far analysis came. Here the ElseIf already has
// its "2:" when the missing Then is found.
TEST(Analysis, AnElseIfWithoutThenIsListedBeforeItFails) {
  ProgramRun run;
  run.Run(Program({"If x Then", "ElseIf y", "EndIf", "end"}));
  EXPECT_EQ(run.Kai(), "Code Error1");
  EXPECT_EQ(ToUtf8(run.display.programList[1]), "    2: ElseIf y");
  // After an Else the ElseIf is refused before it is listed.
  ProgramRun late;
  late.Run(Program({"If x Then", "Else", "ElseIf y Then", "EndIf", "end"}));
  // Without a number the line is still the plain source text, so analysis refused it before
  // listing it.
  EXPECT_EQ(ToUtf8(late.display.programList[2]), "ElseIf y Then");
}

// The comment is cut at the last apostrophe, so "'note" stays in the statement. Analysis accepts
// it as an assignment, and the error comes from execution.
TEST(Analysis, AnApostropheLeftInsideAPieceFailsWhenTheLineRuns) {
  ProgramRun run;
  run.Run(Program({"a=1 'note 'more", "end"}));
  EXPECT_EQ(ToUtf8(run.display.programList[0]), "    1: a=1 'note:0");
  EXPECT_EQ(run.Messages(), "Main: 1行目実行エラー\r\na=1 'note\n");
}

// Names match without regard to case by default, so f(2) reaches F and gives 2*3 = 6. With exact
// names there is no page f.
TEST(Analysis, PageNamesFollowTheCaseOption) {
  const Text program =
      Program({"Return f(2)", "end", "Function F(a)", "Return a*3", "End Function"});
  ProgramRun ignoring;
  ignoring.Run(program);
  EXPECT_EQ(ignoring.value.re, 6);
  ProgramRun exact;
  exact.context.CaseSensitiveNames = true;
  exact.Run(program);
  EXPECT_FALSE(exact.ok);
}

TEST(Analysis, AFunctionsNameIsItsValueOnlyInItsOwnPage) {
  ProgramRun run;
  run.Run(Program({"Func1 = 10+10j", "Return Func1 + G()", "end", "Function G()", "G = 1",
                   "End Function", "Function Func1()", "Func1 = 5", "End Function"}));
  ASSERT_TRUE(run.ok) << run.Messages();
  // In Main, Func1 is a variable; reading "Func1" calls the page, whose value is 5.
  EXPECT_EQ(run.context.Pages[0]->AssignmentCodes()[0].Kind, AssignmentKind::Memory);
  // 5 from the page Func1 plus 1 from G. Had the variable been read, the result would be 11+10j.
  EXPECT_EQ(run.value, (ComplexValue{6, 0}));
}

// The enclosing If and For must not add messages of their own when a line inside them fails; they
// would bury the line that matters.
TEST(Analysis, OneMessagePerFailingLineInsideStructures) {
  ProgramRun run;
  run.Run(Program({"For i=0 To 3", "If i Then", "x+1", "EndIf", "Next", "end"}));
  EXPECT_EQ(run.Messages(), "Main: 3行目解析エラー\r\nx+1:無効なコード\n");
  ProgramRun fault;
  // An If is no loop, so Exit For finds nothing to leave. This is reported as a fault of the
  // analysis, with its own opening text instead of a page and line.
  fault.Run(Program({"If 1 Then", "Exit For", "EndIf", "end"}));
  ASSERT_EQ(fault.display.messages.size(), 1u);
  EXPECT_EQ(fault.Messages().rfind("解析時異常終了\r\n", 0), 0u);
  // The structure's own failure is its message.
  ProgramRun open;
  open.Run(Program({"For i=0 To 3", "If i Then", "x=1", "EndIf", "end"}));
  EXPECT_EQ(open.Messages(), "Main: 5行目解析エラー\r\nend:Nextが無い\n");
}

TEST(Analysis, MessagesOfFunctionPagesCountFromTheHeader) {
  ProgramRun run;
  run.Run(Program({"x=0", "end", "Function F(a)", "x = a", "B(1) = 2", "End Function"}));
  EXPECT_EQ(run.Kai(), "Code Error2");
  EXPECT_EQ(run.Messages(), "F: 3行目解析エラー\r\nB(1) = 2:代入先が不正\n");
}

// The reason comes first as a separate text; the line message that follows has nothing after its
// last colon.
TEST(Analysis, GlobalInsideAFunctionIsRefused) {
  ProgramRun run;
  run.Run(Program({"x=0", "end", "Function F()", "Global g", "End Function"}));
  EXPECT_EQ(run.Messages(),
            "サブルーチンから大域変数は定義出来ません\nF: 2行目解析エラー\r\nGlobal g:\n");
}

// Both spellings, with and without the space, must be recognised as Exit; otherwise the result
// would be an ordinary invalid-code message.
TEST(Analysis, ExitWithoutLoopIsAFaultOfTheAnalysis) {
  for (const char* exit : {"Exit For", "ExitDo"}) {
    ProgramRun run;
    run.Run(Program({exit, "end"}));
    EXPECT_EQ(run.Kai(), "Code Error1");
    ASSERT_EQ(run.display.messages.size(), 1u);
    EXPECT_EQ(run.Messages().rfind("解析時異常終了\r\n", 0), 0u) << run.Messages();
  }
}

// The message gives the general reason, a bad target, and the separate label names the reserved
// word as it was written.
TEST(Analysis, ReservedTargetShowsTheNotice) {
  ProgramRun run;
  run.Run(Program({"Sin=1", "end"}));
  EXPECT_EQ(run.Messages(), "Main: 1行目解析エラー\r\nSin=1:代入先が不正\n");
  EXPECT_EQ(ToUtf8(run.display.label5), "Sin is Reserved Word");
}

TEST(Analysis, AssignmentClasses) {
  ProgramRun run;
  // The global must exist before the program is analysed, since analysis decides then whether g is
  // a global or a page's own variable.
  run.Line("Global g");
  run.Run(Program({"Dim A(2)", "A(1) = 2", "g = 3", "Main = 4", "x = 5", "end", "Function F(a)",
                   "a = 1", "F = 2", "g = 3", "End Function"}));
  ASSERT_TRUE(run.ok) << run.Messages();
  EXPECT_EQ(run.value.re, 4);  // an assignment to Main sets the main program's value
  // Indexes count assignments, not lines: Dim is not one, so entry 0 is A(1) = 2. The same g is
  // Global in both pages, while a page's name is Result in that page alone.
  const auto& main = run.context.Pages[0]->AssignmentCodes();
  const auto& f = run.context.Pages[1]->AssignmentCodes();
  EXPECT_EQ(main[0].Kind, AssignmentKind::Memory);
  EXPECT_EQ(main[0].SubscriptCount, 1);
  EXPECT_EQ(main[1].Kind, AssignmentKind::Global);
  EXPECT_EQ(main[2].Kind, AssignmentKind::Result);
  EXPECT_EQ(main[3].Kind, AssignmentKind::Memory);
  EXPECT_EQ(f[0].Kind, AssignmentKind::Parameter);
  EXPECT_EQ(f[1].Kind, AssignmentKind::Result);
  EXPECT_EQ(f[2].Kind, AssignmentKind::Global);
}

TEST(Analysis, APageNameAloneIsAnAssignmentToItsValue) {
  // Written without "=", the page's own name is still the target; the empty expression then
  // fails when the line runs.
  ProgramRun run;
  run.Run(Program({"x = F(2)", "end", "Function F(a)", "F = 3", "F", "End Function"}));
  // This status means that both pages passed analysis; the failure belongs to the run.
  EXPECT_EQ(run.Kai(), "End of Analize Page Number=2");
  // The list numbers lines through the whole source, so the lone F is 5, and its index 1 follows F
  // = 3. The run-time message below uses the same count, unlike analysis messages, which count
  // from the page's header.
  EXPECT_EQ(ToUtf8(run.display.programList[4]), "    5: F:1");
  EXPECT_EQ(run.context.Pages[1]->AssignmentCodes().at(1).Kind, AssignmentKind::Result);
  EXPECT_EQ(run.display.messages.front(), U"F: 5行目実行エラー\r\nF");
  ProgramRun main;
  main.Run(Program({"Main", "end"}));
  EXPECT_EQ(main.Kai(), "End of Analize Page Number=1");
  EXPECT_EQ(main.Messages(), "Main: 1行目実行エラー\r\nMain\n");
}

// The 400 blocks are all closed correctly, so depth alone makes this fail. It must end in one
// reported fault, not a crash and not a message for each open If.
TEST(Analysis, DeepNestingFailsInOrder) {
  ProgramRun run;
  Text program;
  for (int k = 0; k < 400; ++k) program += U"If 1=1 Then\r\n";
  for (int k = 0; k < 400; ++k) program += U"EndIf\r\n";
  program += U"end";
  run.Run(program);
  EXPECT_EQ(run.Kai(), "Code Error1");
  ASSERT_EQ(run.display.messages.size(), 1u);
  EXPECT_EQ(run.Messages().rfind("解析時異常終了\r\n", 0), 0u);
}

// A new x counts as 0, so the first run gives 1. The status history tells whether analysis took
// place, because "Now Analising" appears only then.
TEST(RunDriver, StatusTextsAndAnalysisOnlyWhenNeeded) {
  ProgramRun run;
  const Text program = Program({"x = x + 1", "Return x", "end"});
  run.Run(program, true);
  EXPECT_EQ(run.value.re, 1);
  const std::vector<Text> first = {U"", U"Now Analising", U"Now Executing", U"Result=1"};
  EXPECT_EQ(run.display.kaiHistory, first);
  EXPECT_EQ(run.display.messageBoxColors, (std::vector<int>{0xC0FFFF, 0xFFFF80}));
  // Emptied so that what the second run adds can be compared by itself.
  run.display.kaiHistory.clear();
  run.display.messageBoxColors.clear();
  // Analysed already: no analysis, nothing cleared even with clear first; x keeps its value.
  run.Run(program, true);
  EXPECT_EQ(run.value.re, 2);
  const std::vector<Text> second = {U"", U"Now Executing", U"Result=2"};
  EXPECT_EQ(run.display.kaiHistory, second);
  EXPECT_TRUE(run.display.messageBoxColors.empty());
  // Clearing the memories also drops the analysed flag, so the next run analyses again and x
  // starts from 0: the result is 1, not 3.
  ClearAllMemories(run.context);
  EXPECT_FALSE(run.context.ProgramAnalysed);
  run.Run(program);
  EXPECT_EQ(run.value.re, 1);
}

// A line that fails while running leaves the analysis valid, and the status gives the number of
// pages analysed. An analysis error gives the failing page instead, here 2 for the stray next in
// F, and leaves the program unanalysed.
TEST(RunDriver, FailuresCountThePages) {
  ProgramRun run;
  run.Run(Program({"x = F(1)/0", "end", "Function F(a)", "End Function"}));
  EXPECT_EQ(run.Kai(), "End of Analize Page Number=2");
  EXPECT_TRUE(run.context.ProgramAnalysed);
  ProgramRun bad;
  bad.Run(Program({"x=0", "end", "Function F(a)", "next", "End Function"}));
  EXPECT_EQ(bad.Kai(), "Code Error2");
  EXPECT_FALSE(bad.context.ProgramAnalysed);
}

// The list selection moves only while the list is visible, but the current-line caption is written
// even when it is hidden.
TEST(RunDriver, TheVisibleListFollowsTheCurrentLine) {
  const Text program = Program({"x = 1", "y = 2", "end"});
  ProgramRun hidden;
  hidden.Run(program);
  ProgramRun shown;
  shown.display.listVisible = true;
  shown.Run(program);
  ASSERT_TRUE(shown.ok);
  EXPECT_EQ(shown.display.selected, 2);
  EXPECT_EQ(hidden.display.selected, -1);
  EXPECT_EQ(ToUtf8(hidden.display.pclb), "2");
}

// Single display is on at the start and shows 6 significant digits; switched off, it gives 15. The
// setting affects the text of the result, so the same program can simply be run again.
TEST(RunDriver, SingleDisplayDecidesTheResultText) {
  ProgramRun run;
  run.Run(Program({"Return π", "end"}));
  EXPECT_EQ(run.Kai(), "Result=3.14159");
  run.context.SingleDisplay = false;
  run.Run(Program({"Return π", "end"}));
  EXPECT_EQ(run.Kai(), "Result=3.14159265358979");
}

// A display that asks for a second run while it shows the current line.
class ReenteringDisplay : public RecordingDisplay {
 public:
  // Set by the test once the session exists, since the session needs the display first. Until then
  // captions are just recorded.
  InterpreterContext* context = nullptr;
  int refused = 0;
  void SetPCLb(const Text& caption) override {
    RecordingDisplay::SetPCLb(caption);
    if (!context || attempted_) return;
    // Set before the inner call: if that run were accepted, its own captions would come back here
    // and start runs without end.
    attempted_ = true;
    double re = 0, im = 0;
    // The inner run has its own result variables and would return 99, so a run wrongly let through
    // could be told from the outer 5.
    if (!RunDriver(*context, U"Return 99\r\nend", re, im, true)) ++refused;
  }

 private:
  bool attempted_ = false;
};

TEST(RunDriver, ARunRequestedDuringARunIsRefused) {
  // Declared before the session, which is given its address, so that it is destroyed after it.
  ReenteringDisplay display;
  CalculatorSession session(&display);
  InterpreterContext& context = session.Context();
  display.context = &context;
  double re = 0, im = 0;
  EXPECT_TRUE(RunDriver(context, U"Return 5\r\nend", re, im, false));
  // One refusal, and the outer run still finishes with its own value and status text: the refused
  // request must leave the running program undisturbed.
  EXPECT_EQ(display.refused, 1);
  EXPECT_EQ(re, 5);
  EXPECT_EQ(ToUtf8(display.kai), "Result=5");
}

}  // namespace
}  // namespace bromwich::test
