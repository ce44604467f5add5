#include "support/language_fixture.h"

namespace bromwich {
namespace {

using test::LanguageTest;

class Conditions : public LanguageTest {
 protected:
  Conditions() { Run({"a=5", "b=1", "x=0", "z=1j", "Dim Arr(3)", "Arr(1)=2"}); }

  // "true", "false" or "fail".
  std::string Test(const char32_t* condition) {
    bool truth = false;
    if (!Immediate().EvaluateCondition(condition, truth)) return "fail";
    return truth ? "true" : "false";
  }
};

TEST_F(Conditions, EveryOperatorForm) {
  const struct {
    const char32_t* condition;
    const char* expected;
  } cases[] = {
      {U"a>1", "true"},
      {U"a<1", "false"},
      {U"a=5", "true"},
      {U"a<>5", "false"},
      {U"a!=4", "true"},
      {U"a><4", "true"},
      {U"a<=5", "true"},
      {U"a=<4", "false"},
      {U"a>=5", "true"},
      {U"a=>6", "false"},
      {U"1j = 1j", "true"},
      {U"1j = 2j", "false"},
      {U"1j < 2", "true"},
      {U"z <> 0", "true"},
      {U"z >= 1", "false"},
      {U"0<a & a<10", "true"},
      {U"0<a and a<2", "false"},
      {U"0<a And a<20", "true"},
      {U"a<1 Or b=1", "true"},
      {U"a<1 ~ b=2", "false"},
      {U"Not a<1", "true"},
      {U"! a>1", "false"},
      {U"NOT b", "false"},
      {U"Not x", "true"},
      {U"(a>1) And (b<2)", "true"},
      {U"(a>1) And (b>2)", "false"},
      {U"(x)", "false"},
      {U"(a)", "true"},
      {U"z", "false"},  // real part only
      {U"(a+b)*2 > 3", "true"},
      {U"Arr(1)*a = 10", "true"},
      {U"a+1>a", "true"},
      {U"((a>1))", "true"},
      {U"Not (a<1) And (b=1)", "true"},
      {U"a And b And x", "false"},
      {U"a Or b Or x", "true"},
      {U"1<2<3", "false"},  // 1 < (2 < 3) is re(1 − (2 − 3)) < 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Test(c.condition), c.expected) << ToUtf8(c.condition);
  }
}

TEST_F(Conditions, MalformedConditionsFail) {
  for (const char32_t* condition :
       {U"", U"   ", U"a And ", U"And b", U"(a>1", U"a>1)", U"a>", U">a", U"a&&b", U"a & ",
        U"a .And. b", U"a<b<", U"q>1", U"1/0 = 1", U"a>(1", U"Not", U".EQ.", U"@Top@"}) {
    EXPECT_EQ(Test(condition), "fail") << ToUtf8(condition);
  }
  // The blanks around the word operators are part of them.
  EXPECT_EQ(Test(U"0<a&a<10"), "fail");
}

TEST_F(Conditions, BooleanInsideAConditionKeepsTheEnclosingStacks) {
  EXPECT_EQ(Test(U"Boolean(a>1) = 1"), "true");
  EXPECT_EQ(Test(U"Boolean(a<1) = 1"), "false");
  EXPECT_EQ(Test(U"Boolean(Boolean(a>1) = 1) And Boolean(b) > 0"), "true");
  EXPECT_EQ(Eval("y=2*Boolean(a>1)"), "2");
  EXPECT_EQ(Eval("2*Boolean(a<1)"), "0");
  EXPECT_EQ(Eval("Boolean(x)"), "0");
  EXPECT_EQ(Eval("Boolean(a)+Boolean(z)"), "1");
  // A condition that failed half way leaves nothing for the next one.
  EXPECT_EQ(Test(U"a>1 And"), "fail");
  EXPECT_EQ(Test(U"a>1"), "true");
}

TEST_F(Conditions, DeepConditionsFailInOrder) {
  std::u32string deep(200, U'(');
  deep += U"a>1";
  deep += std::u32string(200, U')');
  EXPECT_EQ(Test(deep.c_str()), "fail");
  std::u32string chain = U"a";
  for (int k = 0; k < 20000; ++k) chain += U"=a";
  EXPECT_EQ(Test(chain.c_str()), "false");
  std::u32string ands = U"a>1";
  for (int k = 0; k < 20000; ++k) ands += U" And a>1";
  EXPECT_EQ(Test(ands.c_str()), "true");
}

// A group is read as arithmetic and then as a condition, so each level of this nest reads the
// Boolean() inside it on both roads: its conditions are compiled once per text, not once per
// road and level (2³⁰ compilations and most of a gigabyte before).
TEST_F(Conditions, NestedBooleansCompileEachConditionOnce) {
  const auto nest = [](const std::string& innermost) {
    std::string e = innermost;
    for (int k = 0; k < 30; ++k) e = "Boolean((Boolean(" + e + ") = 1))";
    return "Boolean(" + e + ")";
  };
  EXPECT_EQ(Eval(nest("a>1")), "1");
  EXPECT_EQ(Eval(nest("q>1")), "Error");
  EXPECT_LE(context.Conditions.Size(), 10u * 31u);  // a few texts a level
  // The line the fuzzing found: it took seconds and 1.7 GB.
  const std::string found =
      "Boolean(!<((((Boolean(<((((Boolean(Boolean(!<((Boolean(!<((((Boolean(<((((Boolean(Boolean("
      "!<((((Boolean(<((((Boolean((/(- (<()))))9))))))))))/(/(- (<()))))/))))))))))/((Boolean(<(((("
      "Boolean((/(- (<()))))9))))))))))/(/(- (<()))))/))))))))))/";
  EXPECT_EQ(Eval(found), "Error");
  EXPECT_LE(context.Conditions.Size(), 600u);
}

}  // namespace
}  // namespace bromwich
