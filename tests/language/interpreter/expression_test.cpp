/*
 * Evaluates short texts through the language fixture and compares the answers as text, with
 * "Error" for an evaluation that fails. The cases fix precedence, literals, names, subscripts and
 * nesting limits, and some tests first run lines or add pages so that names have something to
 * resolve to. The last test works below the evaluator: it checks that the scans that only report a
 * position agree with the operations that cut the text there.
 */
#include <cmath>

#include "language/text/expression_scan.h"
#include "language/text/text_scan.h"
#include "support/language_fixture.h"

namespace bromwich {
namespace {

using test::LanguageTest;

struct Case {
  const char* line;
  const char* shown;  // full-precision text or "Error"
};

class Expressions : public LanguageTest {
 protected:
  // EXPECT instead of ASSERT lets the remaining cases run after a failure, and the streamed line
  // tells which case it was.
  void ExpectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Eval(c.line), c.shown) << c.line;
  }
};

// Equal operators group from the left, so 2^3^2 is (2^3)^2 = 64. In 3+2*(10+6)/5*3 the product
// runs 2*16 = 32, 32/5 = 6.4, 6.4*3 = 19.2, and the sum gives 22.2.
TEST_F(Expressions, PrecedenceAssociationAndSigns) {
  ExpectAll({
      {"1+2*3", "7"},
      {"2^3^2", "64"},  // left-associative
      {"-2^2", "-4"},   // 0 − 2^2
      {"+5", "5"},
      {"2*(-3)", "-6"},
      {"2*-3", "Error"},  // no sign after an operator
      {"2^-1", "Error"},
      {"1+-2j", "Error"},
      {"10^(-6)", "1E-06"},
      {"3+2*(10+6)/5*3", "22.2"},
      {"8/2/2", "2"},
      {"1-2-3", "-4"},
      {"2 ^ 3", "8"},
      {" 2 * 3 ", "6"},
      {"1+", "Error"},
      {"*2", "Error"},
      {"", "Error"},
      {"   ", "Error"},
  });
}

TEST_F(Expressions, ParenthesesAndNoImplicitMultiplication) {
  ExpectAll({
      {"((2))", "2"},
      {"(1)(2)", "Error"},
      {"(1)2(3)", "Error"},
      {"2(3)", "Error"},
      {"(1+2", "Error"},
      {"1+2)", "Error"},
      {")(", "Error"},
      {"()", "Error"},
      {"(1+2j)*(3-1j)", "5+5j"},
      {"1/(1j)", "-1j"},
  });
}

TEST_F(Expressions, LiteralsAndConstants) {
  ExpectAll({
      {"2E3", "2000"},
      {"5E-06", "Error"},  // cut at the "-" into 5E and 06
      {"1E+20", "Error"},
      {"1.5j", "1.5j"},
      {"2.5i", "2.5j"},
      {"1j", "1j"},
      {"j", "Error"},  // a name, and no such variable
      {".5", "0.5"},
      {"3+2j", "3+2j"},
      {"π", "3.14159265358979"},
      {"Pai", "3.14159265358979"},
      {"2π", "6.28318530717958"},
      {"DPI", "6.28318530717958"},
      {"0.5π", "1.5707963267949"},
      {"hpai", "1.5707963267949"},
      {"2*π", "6.28318530717958"},
  });
  // The expected text goes through the same formatter as an answer, so the test depends on the
  // value of e and not on digits typed here.
  EXPECT_EQ(Eval("Exp1"), ToUtf8(ComplexToText(ComplexValue{std::exp(1.0), 0}, false)));
}

// 10^400 and 1E300*1E300 exceed the largest double, about 1.8E308, and must fail instead of
// showing an infinity.
TEST_F(Expressions, OperatorFaultsFail) {
  ExpectAll({
      {"1/0", "Error"},
      {"(1+1j)/(0)", "Error"},
      {"10^400", "Error"},
      {"0^0", "1"},
      {"1E300*1E300", "Error"},
  });
}

// Elements are stored with the first subscript running fastest. For M(2,2) the position is i +
// 3*j, so M(0,1) is position 3, M(2,2) is the last at 8, and M(0,3) would be 9 and fails.
TEST_F(Expressions, VariablesReadTheirElementsByType) {
  Run({"x=7", "Dim A(3), M(2,2)", "A(1)=11", "A(2)=22", "M(0,1)=5", "M(2,2)=9"});
  ExpectAll({
      {"x", "7"},         {"X", "7"},        // names ignore case by default
      {"x(5)", "7"},                         // a scalar ignores written subscripts
      {"x(q)", "7"},                         // … even when they name nothing
      {"A", "0"},                            // an array name alone reads element 0
      {"A(1)", "11"},     {"A(1.5)", "22"},  // halves to even
      {"A(2.5)", "22"},   {"A(1,7)", "11"},  // a vector ignores the second subscript
      {"A(4)", "Error"},                     // beyond Ln
      {"A(-1)", "Error"}, {"A(q)", "Error"},   {"A(40000)", "Error"},  // not a 16-bit subscript
      {"M(0,1)", "5"},    {"M(3)", "5"},  // one subscript: M(3, 0) is position 3, element (0, 1)
      {"M(2,2)", "9"},    {"M(0,3)", "Error"}, {"Sin (x)", "Error"},  // a variable named Sin
      {"y", "Error"},
  });
}

TEST_F(Expressions, CaseSensitiveNamesMakeTwoVariables) {
  // The rule must change before the lines run; otherwise ABC=2 would overwrite Abc and leave one
  // variable.
  context.CaseSensitiveNames = true;
  Run({"Abc=1", "ABC=2"});
  EXPECT_EQ(Eval("Abc+ABC"), "3");
  EXPECT_EQ(Immediate().NumofMemory(), 2);
}

TEST_F(Expressions, AParenthesisedGroupIsNoCallEvenOfAPageWithAnEmptyName) {
  context.Pages.push_back(std::make_unique<ClsCode>(context));
  context.Pages.back()->SetPageName(U"Main");
  // This page gets an index but no name, so a lookup of the empty text before "(" could take it
  // for the called function.
  context.Pages.push_back(std::make_unique<ClsCode>(context));
  context.Pages.back()->SetPageIndex(1);
  EXPECT_EQ(Eval("(2)"), "2");
  EXPECT_EQ(Eval("1+(2+1j)*2"), "5+2j");
}

// Nesting is limited but length is not: 90 levels pass and 50000 balanced ones fail, while a flat
// sum of 40001 terms is evaluated. The Boolean case adds two parentheses a round, 120 in all.
TEST_F(Expressions, DeepAndLongInputFailsInOrder) {
  const std::string open(100000, '(');
  EXPECT_EQ(Eval(open), "Error");
  EXPECT_EQ(Eval(std::string(50000, '(') + "1" + std::string(50000, ')')), "Error");
  EXPECT_EQ(Eval(std::string(90, '(') + "1" + std::string(90, ')')), "1");
  std::string nested = "1";
  for (int k = 0; k < 90; ++k) nested = "Sin(" + nested + ")*0+1";
  EXPECT_EQ(Eval(nested), "1");
  std::string sum;
  for (int k = 0; k < 40000; ++k) sum += "1+";
  EXPECT_EQ(Eval(sum + "1"), "40001");
  std::string booleans = "1";
  for (int k = 0; k < 60; ++k) booleans = "Boolean((" + booleans + ")+0<1)";
  EXPECT_EQ(Eval(booleans), "Error");
  // Failed evaluations must unwind the depth count too; a remainder would make later, shallower
  // input fail.
  EXPECT_EQ(context.EvaluationDepth, 0);
  EXPECT_EQ(Eval("1+1"), "2");
}

TEST(ExpressionScan, AgreesWithTheSplittingOperations) {
  const Text texts[] = {U"a+b", U"(a+b)*c", U"(a)(b)", U"a)",      U"(a",    U"x-(1+(2-3))+4",
                        U"",    U"+",       U"((",     U"f(x)+g(", U"a)+(b", U"1+2)+(3"};
  for (const Text& text : texts) {
    Text rest = text, left;
    const bool ok = SplitAtOperatorChar(rest, U"+-", left);
    int depth = 0;
    const ScanHit hit = FindOperatorChar(text, 0, U"+-", depth);
    EXPECT_EQ(ok, hit.result != ScanResult::Unbalanced) << ToUtf8(text);
    if (ok) {
      // Without an operator at the top level the split hands over the whole text, as for
      // "(a+b)*c", whose "+" lies inside parentheses; "a+b" is cut at 1.
      const std::size_t end = hit.result == ScanResult::Found ? hit.position : text.size();
      EXPECT_EQ(left, text.substr(0, end)) << ToUtf8(text);
    }
  }
  const Text conditions[] = {U"x And y",      U"(x And y)",         U"a And (b",  U"x and",
                             U"x ANDy And z", U"(a) And (b) And c", U"a)( And b", U" And "};
  for (const Text& text : conditions) {
    Text rest = text;
    FoundState state = FoundState::NotFound;
    const Text left = SplitAtWordRaw(rest, U" And ", false, state);
    int depth = 0;
    const ScanHit hit = FindWord(text, U" And ", depth);
    // Three outcomes are possible, so agreement on Unbalanced and on Found also settles NotFound.
    // In "x ANDy And z" the first AND lacks its closing blank, and the hit is at 6.
    EXPECT_EQ(state == FoundState::Unbalanced, hit.result == ScanResult::Unbalanced)
        << ToUtf8(text);
    EXPECT_EQ(state == FoundState::Found, hit.result == ScanResult::Found) << ToUtf8(text);
    if (hit.result == ScanResult::Found) {
      EXPECT_EQ(left, TrimRight(text.substr(0, hit.position))) << ToUtf8(text);
    }
  }
}

}  // namespace
}  // namespace bromwich
