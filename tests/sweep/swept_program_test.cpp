/*
 * Checks how a program is prepared for a sweep that sets some of its variables from outside. A
 * plain number assigned to such a name at the top of the program is commented out and listed in
 * replaced; an assignment the sweep cannot take over gives a refusal text that names the line. An
 * empty refusal means the program was accepted. The tests go from a whole sample program to single
 * refusals, accepted number forms and the scope and case of names.
 */
#include "sweep/swept_program.h"

#include <gtest/gtest.h>

#include "calculator/core/sample_texts.h"

namespace bromwich {
namespace {

SweptProgram Prepare(const Text& program, std::vector<Text> names) {
  return PrepareSweptProgram(program, names, SessionOptions{});
}

// The impact sample as it stands: its plain assignments give way, every line keeps its number.
TEST(SweptProgram, TheImpactSampleGivesWayOnItsTopAssignments) {
  const Text sample = ImpactProblemsSampleText();
  const SweptProgram swept = Prepare(sample, {U"ξ", U"expl"});  // names ignore case
  // Checked first, as the entries of replaced are only indexed once the program is known to be
  // accepted.
  ASSERT_EQ(swept.refusal, U"");
  ASSERT_EQ(swept.replaced.size(), 2u);
  EXPECT_EQ(swept.replaced[0].line, 19);
  EXPECT_EQ(swept.replaced[0].statement, U"Expl=0");
  EXPECT_EQ(swept.replaced[1].line, 20);
  EXPECT_EQ(swept.replaced[1].statement, U"ξ=0.5");
  Text expected = sample;
  // The expected text is the sample with an apostrophe before each of the two assignments, which
  // turns them into comments without adding or removing a line.
  expected.insert(expected.find(U"ξ=0.5          '"), 1, U'\'');
  // The search includes the line break so that it finds Expl=0 at the start of a line; the 2 steps
  // over the break.
  expected.insert(expected.find(U"\r\nExpl=0") + 2, 1, U'\'');
  EXPECT_EQ(swept.program, expected);
  EXPECT_FALSE(swept.randomize);
  // β is also given a value inside Function Torque, where the sweep's value would be lost.
  EXPECT_EQ(Prepare(sample, {U"β"}).refusal,
            U"line 123: \"β=m*R^2/(ρ*J*L)\" assigns β inside Function Torque: a sweep replaces "
            U"only a number assigned alone on a line at the top of Main");
}

TEST(SweptProgram, OtherAssignmentsAreRefusedWithTheirLine) {
  const struct {
    const char* program;
    const char* refusal;  // its start
  } cases[] = {
      {"b=2\r\na=b*2\r\nReturn a\r\nEnd", "line 2: \"a=b*2\" assigns a a value that depends"},
      {"For k=1 To 2\r\n  a=1\r\nNext\r\nReturn a\r\nEnd",
       "line 2: \"a=1\" assigns a inside a loop"},
      {"If p=1 Then\r\n  a=1\r\nEnd If\r\nReturn a\r\nEnd",
       "line 2: \"a=1\" assigns a inside a loop, If"},
      {"a=1 : b=2\r\nReturn a+b\r\nEnd", "line 1: \"a=1\" assigns a beside other statements"},
      {"a=1\r\na=2\r\nReturn a\r\nEnd", "line 2: \"a=2\" assigns a a second time"},
      {"Dim a(3)\r\nReturn a(1)\r\nEnd", "line 1: \"Dim a(3)\" assigns a as an array"},
      {"For a=1 To 2\r\nNext\r\nReturn a\r\nEnd",
       "line 1: \"For a=1 To 2\" assigns a in a For loop"},
      {"Return F(p)\r\nEnd\r\nFunction F(x)\r\n  a=x\r\n  F=a\r\nEnd Function",
       "line 4: \"a=x\" assigns a inside Function F"},
      {"Return p\r\nEnd", "the program does not use a"},
  };
  for (const auto& c : cases) {
    const Text refusal = Prepare(FromUtf8(c.program), {U"a"}).refusal;
    // Only the start is compared, so the explanation that follows in the message may vary.
    EXPECT_TRUE(refusal.starts_with(FromUtf8(c.refusal))) << c.program << "\n" << ToUtf8(refusal);
  }
  EXPECT_EQ(Prepare(U"Return p\r\nEnd", {U"p"}).refusal,
            U"p is the Laplace variable, set at every sample");
  EXPECT_EQ(Prepare(U"Return Sin(p)\r\nEnd", {U"Sin"}).refusal,
            U"\"Sin\" is no name of a variable");
  // With case ignored both names mean one variable, and the message quotes the second spelling.
  EXPECT_EQ(Prepare(U"Return a*A\r\nEnd", {U"a", U"A"}).refusal, U"A is swept twice");
}

TEST(SweptProgram, NumbersWithArithmeticGiveWay) {
  // A sign, an exponent, a division, a leading blank and parentheses still make a constant,
  // because no name occurs in them.
  for (const char* value : {"-2.5E-3", "1/3", " (1+2)*3", "1e2"}) {
    const SweptProgram swept =
        Prepare(FromUtf8(std::string("a=") + value + "\r\nReturn a\r\nEnd"), {U"a"});
    EXPECT_EQ(swept.refusal, U"") << value;
    EXPECT_EQ(swept.replaced.size(), 1u) << value;
  }
  EXPECT_NE(Prepare(U"a=2*e\r\nReturn a\r\nEnd", {U"a"}).refusal, U"");  // e is a name
}

TEST(SweptProgram, AFunctionsOwnParameterAndARandomizeAreNoticed) {
  const Text program =
      U"a=2\r\nReturn F(a)*Randomize\r\nEnd\r\nFunction F(a)\r\n  a=a*2\r\n  F=a\r\nEnd Function";
  const SweptProgram swept = Prepare(program, {U"a"});
  EXPECT_EQ(swept.refusal, U"");
  ASSERT_EQ(swept.replaced.size(), 1u);
  EXPECT_EQ(swept.replaced[0].line, 1);
  EXPECT_TRUE(swept.randomize);
  // A comment names nothing; with case-sensitive names, A is another variable.
  EXPECT_EQ(Prepare(U"Return p 'a\r\nEnd", {U"a"}).refusal, U"the program does not use a");
  // With exact names A=1 does not concern a, which counts as used because the Return line reads
  // it.
  SessionOptions exact;
  exact.caseSensitive = true;
  EXPECT_EQ(PrepareSweptProgram(U"A=1\r\nReturn a\r\nEnd", std::vector<Text>{U"a"}, exact).refusal,
            U"");
}

}  // namespace
}  // namespace bromwich
