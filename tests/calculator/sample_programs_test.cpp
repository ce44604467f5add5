/*
 * Checks the sample programs offered in the menu, first as data and then by running them. The
 * first tests fix the order, keys, captions and texts, including the CR LF line ends. The others
 * load a sample into a session, run it, and compare the returned value. What a run leaves in the
 * session is read back through the input line, so the order has to be set text, run, then ask. A
 * fresh session per case keeps the memories of one run out of the next.
 */
#include "calculator/core/sample_programs.h"

#include <gtest/gtest.h>

#include "calculator/core/calculator_session.h"
#include "language/text/complex_value.h"

namespace bromwich {
namespace {

TEST(SamplePrograms, MenuOrderKeysAndCaptions) {
  const auto& samples = BuiltInSamples();
  // ASSERT and not EXPECT, because the loop below indexes an array of exactly 11 keys.
  ASSERT_EQ(samples.size(), 11u);
  const char* keys[] = {"inv0", "inv1", "inv2", "inv3", "s0", "s1", "s2", "s3", "s4", "s5", "s6"};
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(samples[i].key, keys[i]);
  EXPECT_EQ(samples[0].caption, U"Ｈ(t－α)");
  EXPECT_EQ(samples[8].caption, U"Sample05 (行列計算 例） ");
  EXPECT_EQ(FindBuiltInSample("s3")->caption, U"Sample04 (Do Loop 例)");
  // An unknown key gives a null pointer, so callers have to test the result before using it.
  EXPECT_EQ(FindBuiltInSample("s7"), nullptr);
  for (const auto& s : samples) {
    EXPECT_TRUE(s.text.ends_with(U"\r\n")) << s.key;
    // The first LF has to sit one place after the first CR, so a bare LF ahead of it is caught. A
    // text without line breaks fails too.
    EXPECT_EQ(s.text.find(U'\n'), s.text.find(U"\r\n") + 1) << s.key;
  }
}

TEST(SamplePrograms, TextsOfTheSamples) {
  EXPECT_EQ(SampleInvText(0),
            U"'**********************************************\r\n"
            U"'ステップ関数 Y(t)=H(t-α)\r\n"
            U"'\u3000F(p)=exp(-α･p)/p\r\n"
            U"'**********************************************\r\n"
            U"α=1\r\nreturn exp(-α*p)/p\r\nend\r\n");
  EXPECT_NE(SampleInvText(2).find(U"Y(t)=Cos(2παt)\r\n'            p\r\n"), Text::npos);
  EXPECT_NE(SampleInvText(2).find(U"return p/(p^2+(2*π*α)^2)\r\nEnd\r\n"), Text::npos);
  EXPECT_NE(SampleInvText(1).find(U"'  y(p)=-----------------    \r\n"), Text::npos);
  EXPECT_EQ(SampleText(3),
            U"X=15\r\ny=0\r\ndo while X>10\r\n  i=0\r\n  do\r\n    i=i+1\r\n"
            U"    y = y + 100\r\n  loop until  i>10\r\n  X=X-2\r\nloop\r\nReturn y\r\nend\r\n");
  // Out of range falls back to index 0.
  EXPECT_EQ(SampleInvText(9), SampleInvText(0));
  // A negative index falls back to the first sample in the same way as one that is too large.
  EXPECT_EQ(SampleText(-1), SampleText(0));
  EXPECT_TRUE(SampleText(0).starts_with(U"Dim A(10,10)\r\nfor i=0 to 10\r\n"));
}

// Every sample runs at the test point p = 1 + 1j; the result label shows the value.
TEST(SamplePrograms, EverySampleRunsAtTheTestPoint) {
  for (const auto& sample : BuiltInSamples()) {
    CalculatorSession session;
    session.SetProgramText(sample.text);
    EXPECT_TRUE(session.TestRun({1, 1}).ok) << sample.key;
  }
}

// The sample reads a from the session, so it has to be entered before the run. The values 50, 0
// and -3 match no branch and give -999.
TEST(SamplePrograms, IfThenChainOnTheGlobalA) {
  const std::pair<const char*, const char*> cases[] = {
      {"a=1", "-1"},  {"a=5", "1"},     {"a=15", "2"},   {"a=25", "3"},
      {"a=100", "4"}, {"a=50", "-999"}, {"a=0", "-999"}, {"a=-3", "-999"},
  };
  for (const auto& [line, result] : cases) {
    CalculatorSession session;
    session.Enter(FromUtf8(line));
    session.SetProgramText(SampleText(1));
    const RunOutcome run = session.RunProgram(false);
    EXPECT_TRUE(run.ok) << line;
    EXPECT_EQ(ToUtf8(ComplexToText(run.value, true)), result) << line;
  }
}

// Reads what a run left behind through the input line, as the user would.
std::string Show(CalculatorSession& session, const char* line) {
  return ToUtf8(session.Enter(FromUtf8(line)).label);
}

TEST(SamplePrograms, MatrixSampleSolvesInvertsAndTakesInvariants) {
  CalculatorSession session;
  // Index 4 counts within the second group of samples. In the menu this is entry 8, after the four
  // inversion samples.
  session.SetProgramText(SampleText(4));
  const RunOutcome run = session.RunProgram(false);
  ASSERT_TRUE(run.ok);
  EXPECT_NEAR(run.value.re, 1, 1e-12);
  EXPECT_NEAR(run.value.im, 0, 1e-12);
  EXPECT_EQ(Show(session, "I1"), "9");
  EXPECT_EQ(Show(session, "J2"), "33");
  EXPECT_EQ(Show(session, "I3"), "18");
  EXPECT_EQ(Show(session, "Ans(2)"), "-2875+28272j");
  // Each is the ratio of a computed unknown to its correct value, so 1 means solved. The
  // comparison uses the displayed digits.
  for (const char* ratio : {"正解との比(0)", "正解との比(1)", "正解との比(2)"}) {
    EXPECT_EQ(Show(session, ratio), "1") << ratio;
  }
  EXPECT_EQ(Show(session, "IMat(1,1)"), "1");
  // Elements that should be 0 may keep a tiny rounding remainder, which would be displayed as
  // such, so the language itself compares them with a limit and answers 1 for true.
  EXPECT_EQ(Show(session, "Boolean(Abs(IMat(1,2))<0.000001)"), "1");
  EXPECT_EQ(Show(session, "Boolean(Abs(Bmat(3,0))<0.000001)"), "1");
  EXPECT_EQ(Show(session, "Bmat(3,3)"), "1");
}

TEST(SamplePrograms, ArgumentPassingReachesTheCallerByReferenceOnly) {
  CalculatorSession session;
  session.SetProgramText(SampleText(5));
  const RunOutcome run = session.RunProgram(false);
  ASSERT_TRUE(run.ok);
  // An exact comparison works here, since doubling a small whole number has no rounding in a
  // double.
  EXPECT_EQ(run.value.re, 2);                    // X=X*2 in F reaches Main's X
  EXPECT_EQ(Show(session, "A(2,2)"), "20+20j");  // through the whole array
  EXPECT_EQ(Show(session, "A(1,1)"), "10+10j");  // through the element, handed on from F
  EXPECT_EQ(Show(session, "A(5,5)"), "5+5j");
  EXPECT_EQ(Show(session, "Gm1"), "5+5j");
  EXPECT_EQ(Show(session, "Gm2(1)"), "10+10j");
}

TEST(SamplePrograms, FunctionReturnValues) {
  CalculatorSession session;
  session.SetProgramText(SampleText(6));
  const RunOutcome run = session.RunProgram(false);
  ASSERT_TRUE(run.ok);
  EXPECT_EQ(Show(session, "Ret1"), "1+1j");  // Return ends Func1 before the assignment
  EXPECT_EQ(Show(session, "Ret2"), "2+2j");  // the last assignment to the name counts
  EXPECT_EQ(Show(session, "Ret3"), "10");    // b=Sqrt(a) through the argument
  // The result equals the sum of the three values above: (1+1j) + (2+2j) + 10 = 13+3j.
  EXPECT_EQ(run.value.re, 13);
  EXPECT_EQ(run.value.im, 3);
  // The Function pages of the program can still be called from the input line after the run.
  EXPECT_EQ(Show(session, "Func4(27)"), "3");
}

}  // namespace
}  // namespace bromwich
