// The diagnosis of failed lines and programs, in the console's English.

#include "language/interpreter/diagnosis/failure_diagnosis.h"

#include <gtest/gtest.h>

#include "calculator/core/reason_english.h"
#include "language/interpreter/execution/immediate_statement.h"
#include "language/interpreter/execution/run_driver.h"
#include "language/interpreter/program_fixture.h"
#include "language/interpreter/reserved_words.h"

namespace bromwich::test {
namespace {

// One row of the table. The fragment is searched for within the diagnosis, so the wording around
// it may change without breaking the test.
struct InputCase {
  const char* line;
  const char* diagnosis;  // a part of the diagnosis; "" for none
};

// Each line fails on a fresh immediate page that holds x = 2 and Dim A(3); the diagnosis names
// the cause.
const InputCase kInputCases[] = {
    {"(1+2", "unbalanced parentheses: 1 '(' not closed"},
    {"sin(1))", "the ')' at character 7 closes no '('"},
    {"pi*2",
     "unknown name 'pi' (no constant, memory or Function page of that name); did you mean π or "
     "Pai?"},
    {"2+j", "did you mean 1j?"},
    {"re(1+2j)",
     "unknown name 're' (no function, Function page or array of that name); did you mean Real(…)?"},
    {"ln(2)", "did you mean Log(…)?"},
    {"Sinn(1)", "did you mean Sin(…)?"},
    {"xx+1", "did you mean x?"},
    {"Sin (1)", "Sin is a function: write Sin(…) with the \"(\" right after the name"},
    {"1E-05*x",
     "the number 1E-05 is cut at its sign (\"+\" and \"-\" separate terms): write (1E-05)"},
    {"2*(1E+20+x)", "write (1E+20)"},
    {"2**3", "\"**\" is no operator: write ^ for a power (2^3)"},
    {"2*-3", "a sign cannot follow the operator '*'"},
    {"2x", "'2x' is no number and no name (there is no implied multiplication): write 2*x"},
    {"1/0", "division by zero: the divisor 0 is 0 in 1/0"},
    {"x/(x-2)+1", "division by zero: the divisor (x-2) is 0 in x/(x-2)"},
    {"Sqrt(1/(x-x))", "division by zero: the divisor (x-x) is 0 in 1/(x-x)"},
    {"1E300*1E300", "overflow: 1E300*1E300 is 1E+300 * 1E+300, beyond the doubles"},
    {"(1E+300)*(1E+300)", "overflow: (1E+300)*(1E+300) is 1E+300 * 1E+300, beyond the doubles"},
    {"Exp(1000)", "Exp(1000) cannot be computed: the result is beyond the doubles"},
    {"Log(0)", "Log(0) is undefined: the logarithm of a real number needs it above 0"},
    {"Sin(1,2)", "Sin takes 1 argument, not 2: Sin(1,2)"},
    {"Power(2)", "Power takes 2 arguments, not 1: Power(2)"},
    {"Cpx(1)+1", "Cpx takes 2 arguments, not 1"},
    {"y=", "nothing after \"=\": write y = expression"},
    {"B(2)=1", "B is no array: declare it first, as in Dim B(10)"},
    {"A(2)=q", "unknown name 'q'"},
    {"y=Sin(1)/0", "division by zero: the divisor 0 is 0 in Sin(1)/0"},
};

// Takes its rows from the table, so a new case needs just a new row there.
class InputDiagnosis : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputDiagnosis, NamesTheCause) {
  // A fresh run for each row: a memory or array made by one line cannot change the diagnosis of
  // another.
  ProgramRun run;
  run.Line("x=2").Line("Dim A(3)");
  const Text line = FromUtf8(GetParam().line);
  ComplexValue value;
  // The line has to fail first, since the table is about causes of real failures. The diagnosis
  // below gets no result from this evaluation: it works out the cause again from the page and the
  // text of the line.
  ASSERT_FALSE(EvalImmediateLine(run.context, line, value)) << GetParam().line;
  const std::string got =
      ToUtf8(EnglishReason(DiagnoseInputLine(run.context.ImmediatePage(), line)));
  EXPECT_NE(got.find(GetParam().diagnosis), std::string::npos) << GetParam().line << " → " << got;
}

// A TEST_P has no cases until it is instantiated; this makes one test of each row.
INSTANTIATE_TEST_SUITE_P(Table, InputDiagnosis, ::testing::ValuesIn(kInputCases));

TEST(InputDiagnosis, ChangesNothing) {
  ProgramRun run;
  run.Line("x=2");
  // Kept to compare with x after the diagnosis.
  const ComplexValue before = run.Eval("x");
  // A Function page or a random draw would have effects: parts that hold them are not evaluated.
  run.Run(Program({"return 1", "end", "function f(a)", "a=a+1", "f=a", "end function"}));
  // The run must succeed, so that f(x) below names an existing Function page and is not reported
  // as an unknown name.
  ASSERT_TRUE(run.ok);
  EXPECT_EQ(
      ToUtf8(EnglishReason(DiagnoseInputLine(run.context.ImmediatePage(), U"f(x)/0+Random/0"))),
      "division by zero: the divisor 0 is 0 in f(x)/0");
  // The body of f assigns to its own argument and so could alter x if the diagnosis called it. The
  // zero divisor is a literal, so the cause can be named without the value of f(x).
  EXPECT_EQ(run.Eval("x"), before);
  // The diagnosis must not leave helper memories on the page either; x stays the only one.
  EXPECT_EQ(run.context.ImmediatePage().NumofMemory(), 1);
}

TEST(InputDiagnosis, NothingToSayForAGoodLine) {
  ProgramRun run;
  // Close relatives of failing rows above: 1E-05 is accepted once it stands in parentheses, and a
  // number may stand directly before π or Pai, although 2x is an error. Dim B(2) shows that a
  // declaration is accepted as well.
  for (const char* line : {"1+2j", "Sin(1)", "(1E-05)", "(-1E-05)*2", "2π+0.5Pai", "Dim B(2)"}) {
    EXPECT_TRUE(DiagnoseInputLine(run.context.ImmediatePage(), FromUtf8(line)).empty()) << line;
  }
}

// An initializer_list does not own its strings. The tables below are initialised in place with
// braces, which keeps the lists alive as long as the table; a list copied out of a temporary would
// dangle.
struct ProgramCase {
  std::initializer_list<const char*> program;
  const char* diagnosis;
};

// Runs that fail; the message of the failing line leads to the diagnosis of that line.
TEST(ProgramDiagnosis, FailedLines) {
  const ProgramCase cases[] = {
      {{"a=1/(p-p)", "return a", "end"}, "division by zero: the divisor (p-p) is 0 in 1/(p-p)"},
      {{"a=alpha*2", "return a", "end"}, "unknown name 'alpha'"},
      {{"If ln(p) > 1 Then", "a=1", "End If", "return 1", "end"}, "did you mean Log(…)?"},
      {{"For i = 1 To 1/0", "Next", "return 1", "end"}, "division by zero"},
      {{"return f(p)", "end", "function f(x)", "f=x/(x-x)", "end function"},
       "division by zero: the divisor (x-x) is 0 in x/(x-x)"},
      {{"return Log(p-p)", "end"}, "Log(0) is undefined"},
  };
  for (const ProgramCase& c : cases) {
    ProgramRun run;
    // p is entered as a memory before the program runs, so p-p is a known 0 and a division by it
    // fails at run time, not as an unknown name.
    run.Line("p=1+1j").Run(Program(c.program));
    ASSERT_FALSE(run.ok) << *c.program.begin();
    // Calling front() on an empty list is undefined, so the test stops here if nothing was
    // reported.
    ASSERT_FALSE(run.display.messages.empty());
    // The first message is the innermost failing line; the callers' lines follow it.
    const std::string got =
        ToUtf8(EnglishReason(DiagnoseFailedLineMessage(run.context, run.display.messages.front())));
    EXPECT_NE(got.find(c.diagnosis), std::string::npos) << *c.program.begin() << " → " << got;
  }
}

TEST(ProgramDiagnosis, AnalysisFailureIsCheckedForFormOnly) {
  ProgramRun run;
  // y is assigned by a later line: names are not judged at analysis time.
  run.Run(Program({"a=y+Sin(1,2)", "y=1", "return a", "end"}));
  ASSERT_FALSE(run.ok);
  ASSERT_FALSE(run.display.messages.empty());
  // The whole text is compared here, not a fragment, so an added remark about y would fail the
  // test.
  EXPECT_EQ(
      ToUtf8(EnglishReason(DiagnoseFailedLineMessage(run.context, run.display.messages.back()))),
      "Sin takes 1 argument, not 2: Sin(1,2)");
}

TEST(ProgramDiagnosis, FailedLineMessage) {
  FailedLineMessage m;
  // The page name stands before the colon and the line number before 行目. The word after it sets
  // runTime: 実行 for a run, 解析 for the analysis. The statement begins after the line break.
  ASSERT_TRUE(ParseFailedLineMessage(U"f: 12行目実行エラー\r\nf=x/0", m));
  EXPECT_EQ(m.page, U"f");
  EXPECT_EQ(m.line, 12);
  EXPECT_EQ(m.statement, U"f=x/0");
  EXPECT_TRUE(m.runTime);
  // The same m is filled again, so the parser has to overwrite what the first message left. The
  // statement ends at the colon, and the detail after it is dropped.
  ASSERT_TRUE(ParseFailedLineMessage(U"Main: 2行目解析エラー\r\nIf x Then:detail", m));
  EXPECT_EQ(m.statement, U"If x Then");
  EXPECT_FALSE(m.runTime);
  // A message that names no page and line is refused, so a caller must test the result before
  // using the fields.
  EXPECT_FALSE(ParseFailedLineMessage(U"実行時異常終了\r\nx", m));
}

TEST(ProgramDiagnosis, Structure) {
  const ProgramCase cases[] = {
      {{"return 1/(p+1)"}, "the main program has no End line: finish it with End"},
      {{"a=1"}, "finish it with Return value and End"},
      {{"return f(1)", "function f(x)", "f=x", "end function"},
       "line 2 begins Function f before the main program is closed with End"},
      {{"return f(1)", "end", "function f(x)", "f=x"}, "Function f has no End Function line"},
      {{"return 1", "end", "x=1"}, "line 3, \"x=1\", follows a closing End"},
      // Lines, not statements, are counted: blank lines, comments and ":" as they stand.
      {{"return 1", "end", "", "' a note", "x=1"}, "line 5, \"x=1\", follows a closing End"},
      {{"a=1 : return f(1)", "function f(x)", "f=x", "end function"},
       "line 2 begins Function f before the main program is closed with End"},
  };
  for (const ProgramCase& c : cases) {
    ProgramRun run;
    run.Run(Program(c.program));
    ASSERT_FALSE(run.ok) << *c.program.begin();
    const std::string got =
        ToUtf8(EnglishReason(DiagnoseProgramStructure(run.context, Program(c.program))));
    EXPECT_NE(got.find(c.diagnosis), std::string::npos) << *c.program.begin() << " → " << got;
  }
  ProgramRun run;
  // A properly closed program gives an empty reason, here without having been run.
  EXPECT_TRUE(DiagnoseProgramStructure(run.context, Program({"return 1", "end"})).empty());
}

}  // namespace
}  // namespace bromwich::test
