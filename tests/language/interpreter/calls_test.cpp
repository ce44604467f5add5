// Function pages: return values, argument passing and the messages of calls.

#include <gtest/gtest.h>

#include "program_fixture.h"

namespace bromwich::test {
namespace {

// A program with three ways of handing back a result: Return, assignment to the function's name,
// and writing to an argument. Main does not call Func4, which is there for a call from the input
// line after the run.
Text ReturnValueSample() {
  return Program({"Global Ret1, Ret2, Ret3",
                  "Ret1=Func1()",
                  "Ret2=Func2()",
                  "Func3(100,Ret3)",
                  "Return Ret1",
                  "end",
                  "function Func1()",
                  "return 1+1j",
                  "Func1=10+10j",
                  "end function",
                  "function Func2()",
                  "Func2=20+20j",
                  "Func2=2+2j",
                  "end function",
                  "Function Func3(a,b)",
                  "b=Sqrt(a)",
                  "End Function",
                  "Function Func4(a)",
                  "Return Qbic(a)",
                  "End Function"});
}

TEST(Calls, FunctionValuesOfTheReturnValueSample) {
  ProgramRun run;
  run.Run(ReturnValueSample());
  ASSERT_TRUE(run.ok) << run.Messages();
  EXPECT_EQ(run.value, (ComplexValue{1, 1}));
  EXPECT_EQ(run.Eval("Ret1"), (ComplexValue{1, 1}));      // Return ends Func1 at once
  EXPECT_EQ(run.Eval("Ret2"), (ComplexValue{2, 2}));      // the last assignment to the name wins
  EXPECT_EQ(run.Eval("Ret3"), (ComplexValue{10, 0}));     // through the argument b
  EXPECT_EQ(run.Eval("Func4(8)"), (ComplexValue{2, 0}));  // called from the input line
  // The bare call is analysed as kind 22 and listed with its record and branch 0.
  EXPECT_EQ(ToUtf8(run.display.programList[3]), "    4: Func3(100,Ret3):0:0");
}

TEST(Calls, CallStatementAndBareCallAreTheSameCall) {
  ProgramRun run;
  // Set writes its first argument into the second. The Call form makes r 5, the bare form makes q
  // 5+1 = 6, and 5*10+6 is 56.
  run.Run(Program({"Global r", "q = 0", "Call Set(5, r)", "Set(r+1, q)", "Return r*10+q", "end",
                   "Function Set(v, t)", "t = v", "End Function"}));
  ASSERT_TRUE(run.ok) << run.Messages();
  EXPECT_EQ(run.value.re, 56);
}

Text PassingProgram() {
  return Program({"Dim X, A(10,10)", "X=1: A(5,5)=2: A(1,1)=3",
                  "call F( 0.5π , A(5,5),A,A( 1 , 1 ),X)", "Return X", "end",
                  "Function F(a1, a2, a3, a4, a5)", "b1 = a1: b2 = a2: b4 = a4: b5 = a5",
                  "a1 = 100", "a2 = 20+20j", "a3(2,2) = 7", "a4 = a4 + 27", "a5 = a5*2",
                  "Return b1 + b2 + b4 + b5", "End Function"});
}

TEST(Calls, ArgumentsByValueElementWholeArrayAndScalarReference) {
  ProgramRun run;
  run.Run(PassingProgram());
  ASSERT_TRUE(run.ok) << run.Messages();
  EXPECT_EQ(run.value, (ComplexValue{2, 0}));
  EXPECT_EQ(run.Eval("A(5,5)"), (ComplexValue{20, 20}));
  EXPECT_EQ(run.Eval("A(2,2)"), (ComplexValue{7, 0}));
  EXPECT_EQ(run.Eval("A(1,1)"), (ComplexValue{30, 0}));
  EXPECT_EQ(run.Eval("X"), (ComplexValue{2, 0}));
  // The record made at analysis stays with page 0 after the run, so the binding chosen for each
  // argument can be read here.
  const CallRecord& call = run.context.Pages[0]->Program().Calls.at(0);
  ASSERT_EQ(call.Arguments.size(), 5u);
  EXPECT_EQ(call.Arguments[0].Kind, BindingKind::Value);
  EXPECT_EQ(call.Arguments[1].Kind, BindingKind::Memory);
  EXPECT_EQ(call.Arguments[1].ElementSubscripts, 2);
  // No element subscripts marks the whole array, as opposed to the two of A(5,5) above.
  EXPECT_EQ(call.Arguments[2].ElementSubscripts, 0);
  // The blanks of "A( 1 , 1 )" are gone from the stored subscript text.
  EXPECT_EQ(call.Arguments[3].SubscriptText1, U"1");
  EXPECT_EQ(call.Arguments[4].Kind, BindingKind::Memory);
}

TEST(Calls, ArgumentKindsAtAnalysis) {
  ProgramRun run;
  // Declared on the input line, before the program, so that g is bound as Global and not as a
  // memory of Main.
  run.Line("Global g");
  run.Run(Program({"Dim A(3)", "Call F(0.5π, p*2, A(1)+1, g, 2.5j)", "end", "Function F(a,b,c,d,e)",
                   "Call F(a, b, c, d, e)", "End Function"}));
  // Only the records matter here. The test does not ask whether the run succeeded, and p has no
  // value in Main.
  const CallRecord& call = run.context.Pages[0]->Program().Calls.at(0);
  EXPECT_EQ(call.Arguments[0].Kind, BindingKind::Value);
  EXPECT_EQ(call.Arguments[1].Kind, BindingKind::Expression);
  // An element followed by more text is an expression, not the element A((1)+1).
  EXPECT_EQ(call.Arguments[2].Kind, BindingKind::Expression);
  EXPECT_EQ(call.Arguments[2].ExpressionText, U"A(1)+1");
  EXPECT_EQ(call.Arguments[3].Kind, BindingKind::Global);
  // A plain number is already worked out at analysis and stored as a value, with no expression
  // text to evaluate later.
  EXPECT_EQ(call.Arguments[4].Value, (ComplexValue{0, 2.5}));
  const CallRecord& inner = run.context.Pages[1]->Program().Calls.at(0);
  EXPECT_EQ(inner.Arguments[0].Kind, BindingKind::Parameter);
  // For a parameter passed on, the index is its place in the parameter list counted from 0, so e
  // is 4.
  EXPECT_EQ(inner.Arguments[4].MemoryIndex, 4);
}

// The two calls also depend on the order of evaluation. From the left, F(x*1) gives 4 and F(x)
// gives 4, so y is 8. With F(x) first, x would already be 4 and the sum would be 9.
TEST(Calls, ExpressionArgumentsPassByValue) {
  ProgramRun run;
  run.Run(Program({"x=3", "y = F(x*1) + F(x)", "Return x*100+y", "end", "Function F(a)",
                   "a = a + 1", "F = a", "End Function"}));
  ASSERT_TRUE(run.ok) << run.Messages();
  // F(x*1) leaves x alone; F(x) raises the caller's x to 4.
  EXPECT_EQ(run.value.re, 400 + 8);
}

// The order of test and rounding shows at the edge. A(9.6) lies within 0 to 10 and rounds to
// element 10, which holds 10. A(10.2) would also round to 10, but is refused because 10.2 itself
// is above the bound.
TEST(Calls, PassedElementBoundsAreTestedBeforeRounding) {
  struct Case {
    const char* argument;
    const char* message;  // empty: accepted
    double value;
  };
  const Case cases[] = {
      {"A(9.6)", "", 10},
      {"A(10)", "", 10},
      {"A(10.2)", "4行目：引数添字値 10.2 範囲外", 0},
      {"A(11)", "4行目：引数添字値 11 範囲外", 0},
      {"A(-1)", "4行目：引数添字値 -1 範囲外", 0},
      {"A(1/0)", "4行目：引数添字式 1/0 実行エラー", 0},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    const std::string call = std::string("Call F(") + c.argument + ")";
    run.Run(Program({"Global r", "Dim A(10): A(10)=10", call.c_str(), "Return r", "end",
                     "Function F(e)", "r = e", "End Function"}));
    if (*c.message == 0) {
      EXPECT_TRUE(run.ok) << c.argument << run.Messages();
      EXPECT_EQ(run.Eval("r").re, c.value) << c.argument;
    } else {
      EXPECT_FALSE(run.ok) << c.argument;
      EXPECT_EQ(run.Messages(), std::string(c.message) + "\n") << c.argument;
    }
  }
}

TEST(Calls, FailingArgumentExpressionAndWrongArgumentCount) {
  {
    ProgramRun run;
    run.Run(Program({"Call F(1/0)", "end", "Function F(a)", "End Function"}));
    // A failing argument of a Call statement reports itself alone; no further message for the line
    // in Main follows. The status text stays as analysis left it, with the page count.
    EXPECT_EQ(run.Messages(), "1行目：引数式 1/0 実行エラー\n");
    EXPECT_EQ(run.Kai(), "End of Analize Page Number=2");
  }
  {
    ProgramRun run;  // one argument too many: the run ends without any message
    run.Run(Program({"Call F(1, 2)", "end", "Function F(a)", "End Function"}));
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.Messages(), "");
    EXPECT_EQ(run.Kai(), "End of Analize Page Number=2");
  }
  {
    ProgramRun run;  // in an expression a wrong count is no call: the line fails
    run.Run(Program({"x = F(1, 2)", "end", "Function F(a)", "End Function"}));
    EXPECT_EQ(run.Messages(), "Main: 1行目実行エラー\r\nx = F(1, 2)\n");
  }
}

TEST(Calls, RunTimeMessagesNameThePageAndTheListPosition) {
  ProgramRun run;
  run.Run(Program({"' comment", "x = 1", "y = F(x)", "Return y", "end", "Function F(a)", "b = a",
                   "F = b/0", "End Function"}));
  EXPECT_FALSE(run.ok);
  // Messages come from the inside out, first the failing line and then the line that called it.
  // The numbers are places in one list for the whole program, without the comment line: x = 1 is
  // 1, y = F(x) is 2, and F = b/0 is 7 after the end, the function header and b = a.
  EXPECT_EQ(run.Messages(),
            "F: 7行目実行エラー\r\nF = b/0\n"
            "Main: 2行目実行エラー\r\ny = F(x)\n");
  EXPECT_EQ(run.Kai(), "End of Analize Page Number=2");
}

TEST(Calls, ReturnTakesTheTextFromItsEighthCharacter) {
  ProgramRun run;
  run.Run(Program({"x=4", "Return(x)", "end"}));
  EXPECT_FALSE(run.ok);
  // "Return(" already takes seven characters, so the expression read is "x)", whose stray bracket
  // makes it fail.
  EXPECT_EQ(run.Messages(), "Main: 2行目実行エラー\r\nReturn(x)\n");
}

// At the top level of a function Return ends it, as Func1 above shows. Inside an If it ends that
// block alone, so a later assignment can replace the value: 7 + 100, not 5 + 100.
TEST(Calls, ReturnInsideABranchEndsOnlyTheBranch) {
  ProgramRun run;
  run.Run(Program({"Return F() + G()", "end", "Function F()", "If 1=1 Then", "Return 5", "EndIf",
                   "F = 7", "End Function", "Function G()", "If 1=1 Then", "Return 100", "EndIf",
                   "End Function"}));
  ASSERT_TRUE(run.ok) << run.Messages();
  // F goes on after its EndIf and assigns 7; G keeps the value its Return set.
  EXPECT_EQ(run.value.re, 107);
}

TEST(Calls, RunawayRecursionEndsTheRunWithOneMessage) {
  // The first form recurses directly by Call. The second alternates between R and S, because an
  // expression cannot call the function it stands in by name.
  for (const char* line : {"Call R(n+1)", "x = S(n+1)"}) {
    ProgramRun run;
    run.Run(Program({"Call R(1)", "end", "Function R(n)", line, "End Function", "Function S(n)",
                     "y = R(n+1)", "End Function"}));
    EXPECT_FALSE(run.ok) << line;
    // Many levels unwind after the fault, but none may add a message for its own line.
    ASSERT_EQ(run.display.messages.size(), 1u) << line << run.Messages();
    // A reverse search limited to position 0 tests for a prefix, leaving the rest of the message
    // open.
    EXPECT_EQ(run.Messages().rfind("実行時異常終了\r\n", 0), 0u) << line << run.Messages();
    EXPECT_EQ(run.Kai(), "End of Analize Page Number=3");
  }
}

TEST(Calls, DeepRecursionInsideBranchesEndsTheRunWithOneMessage) {
  ProgramRun run;
  Text program = U"Call R(1)\r\nend\r\nFunction R(n)\r\n";
  // Each call of R opens twelve branches before it calls again, so the nesting grows much faster
  // than the number of calls. The run must still end in an orderly way, with the message for
  // nesting that is too deep.
  for (int k = 0; k < 12; ++k) program += U"If 1=1 Then\r\n";
  program += U"Call R(n+1)\r\n";
  for (int k = 0; k < 12; ++k) program += U"EndIf\r\n";
  run.Run(program + U"End Function");
  EXPECT_EQ(run.Messages(), "実行時異常終了\r\n実行の入れ子が深すぎます\n");
}

TEST(Calls, AFunctionCannotCallItselfByNameInAnExpression) {
  ProgramRun run;
  run.Run(Program({"Call R(1)", "end", "Function R(n)", "x = R(n+1)", "End Function"}));
  // One message means that R was entered once, by the Call in Main, and that its own line failed
  // without recursing. The Call itself adds nothing.
  EXPECT_EQ(run.Messages(), "R: 4行目実行エラー\r\nx = R(n+1)\n");
}

TEST(Calls, AFunctionNamedLikeTheImmediatePageReadsItsParameters) {
  ProgramRun run;
  run.Line("g = 4");
  run.Run(Program({"y = imidate(3)", "Return y", "end", "Function Imidate(x)", "Return x*2+g",
                   "End Function"}));
  ASSERT_TRUE(run.ok) << run.Messages();
  // 3*2 + 4 = 10: x comes from the argument and g from the input line. Both must be found although
  // the function's name resembles that of the immediate page; the page indices 1 and -1 below tell
  // the two apart.
  EXPECT_EQ(run.value.re, 10);
  EXPECT_EQ(run.context.Pages[1]->PageIndex(), 1);
  EXPECT_EQ(run.context.ImmediatePage().PageIndex(), -1);
}

TEST(Calls, BoundedRecursionWorks) {
  ProgramRun run;
  run.Run(
      Program({"Global n, s", "n = 30", "Call Sum()", "Return s", "end", "Function Sum()",
               "If n > 0 Then", "s = s + n", "n = n - 1", "Call Sum()", "EndIf", "End Function"}));
  ASSERT_TRUE(run.ok) << run.Messages();
  // 30 + 29 + ... + 1 = 465. The globals n and s are shared by the levels, so the recursion stops
  // when n reaches 0 and s collects the sum.
  EXPECT_EQ(run.value.re, 465);
}

// A page re-entered while one of its conditions is being reduced: the reduction keeps its stacks,
// the variables stay the page's (F(0) = 1, so F(1) = 7, so F(2) = 7).
TEST(Calls, AConditionSurvivesItsPageRunningAgainInsideIt) {
  ProgramRun run;
  run.Run(Program({"Return F(2)", "End", "Function F(k)", "if k<1 then", "F=1", "else",
                   "if G(k-1)>0 then", "F=7", "else", "F=-5", "end if", "end if", "End Function",
                   "Function G(k)", "G=F(k)", "End Function"}));
  ASSERT_TRUE(run.ok) << run.Messages();
  // A level that lost an operand of G(k-1)>0 while the inner call ran could take the else branch
  // and give -5.
  EXPECT_EQ(run.Kai(), "Result=7");
}

}  // namespace
}  // namespace bromwich::test
