/*
 * Checks the built-in functions through input lines, comparing results numerically on the real and
 * the complex paths, and lists the calls that must fail. The random functions are tested by the
 * range and precision of their values, since the sequence itself is not fixed here. The last test
 * calls the argument reader directly to pin down how it splits at commas, a rule that also decides
 * which nested calls are accepted in the other tests.
 */
#include "language/interpreter/evaluation/builtin_functions.h"

#include <cmath>

#include "support/language_fixture.h"

namespace bromwich {
namespace {

using test::LanguageTest;

class BuiltinFunctions : public LanguageTest {
 protected:
  // The value of an input line, with the parts compared to within 1e-12 relative.
  void ExpectNear(const char* line, ComplexValue expected) {
    ComplexValue value;
    // A fatal assertion leaves this helper, not the calling test, so the remaining cases of the
    // table still run.
    ASSERT_TRUE(EvalImmediateLine(context, FromUtf8(line), value)) << line;
    // The floor of 1 keeps the tolerance usable for small results: an expected 0 would otherwise
    // allow no rounding error at all.
    const double scale = std::max(1.0, ComplexAbs(expected));
    EXPECT_NEAR(value.re, expected.re, 1e-12 * scale) << line;
    EXPECT_NEAR(value.im, expected.im, 1e-12 * scale) << line;
  }
};

// The table fixes the choice of branch. Sqrt(3-4j) is -2+1j, the root with the positive imaginary
// part. Qbic(-8) is the real root -2, while Power(-8, 1/3) is the principal one, 1+√3j. Arg(-1j)
// is 3π/2, yet Log(-1j) has the imaginary part -π/2. Integer rounds halves to the even neighbour,
// so 2.5 gives 2 and 3.5 gives 4. Cpx uses the real parts of its arguments, so Cpx(1+2j, 3+4j) is
// 1+3j.
TEST_F(BuiltinFunctions, RealAndComplexPaths) {
  const double sh1 = std::sinh(1.0), ch1 = std::cosh(1.0);
  const struct {
    const char* line;
    ComplexValue value;
  } cases[] = {
      {"Sin(1)", {std::sin(1.0), 0}},
      {"Cos(2)", {std::cos(2.0), 0}},
      {"Tan(0.5)", {std::tan(0.5), 0}},
      {"Sin(1j)", {0, sh1}},
      {"Cos(1j)", {ch1, 0}},
      {"Sin(1+1j)", {std::sin(1.0) * ch1, std::cos(1.0) * sh1}},
      {"Cos(1+1j)", {std::cos(1.0) * ch1, -std::sin(1.0) * sh1}},
      {"Tan(1j)", {0, std::tanh(1.0)}},
      {"Atan(1)", {std::atan(1.0), 0}},
      {"Atn(-1)", {-std::atan(1.0), 0}},
      {"Exp(1j)", {std::cos(1.0), std::sin(1.0)}},
      {"Log(Exp1)", {1, 0}},
      {"Log(-1j)", {0, -kPi / 2}},
      {"Log10(100)", {2, 0}},
      {"Log2(8)", {3, 0}},
      {"Sqrt(3+4j)", {2, 1}},
      {"Sqrt(3-4j)", {-2, 1}},
      {"Sqrt(-4)", {0, 2}},
      {"Sqr(9)", {3, 0}},
      {"Sqrt(0)", {0, 0}},
      {"Qbic(8)", {2, 0}},
      {"Qbic(-8)", {-2, 0}},
      {"Qbic(0)", {0, 0}},
      {"Qbic(8j)", {std::sqrt(3.0), 1}},
      {"Power(-8, 1/3)", {1, std::sqrt(3.0)}},
      {"Sinh(1)", {sh1, 0}},
      {"Cosh(1)", {ch1, 0}},
      {"Tanh(1)", {std::tanh(1.0), 0}},
      {"Tanh(-354)", {-1, 0}},
      {"Sinh(1j)", {0, std::sin(1.0)}},
      {"Cosh(1j)", {std::cos(1.0), 0}},
      {"Tanh(1+1j)", {1.0839233273386946, 0.27175258531951174}},
      {"Cpx(1+2j, 3+4j)", {1, 3}},
      {"Conj(1+2j)", {1, -2}},
      {"Real(1+2j)", {1, 0}},
      {"Image(1+2j)", {2, 0}},
      {"Abs(3+4j)", {5, 0}},
      {"Arg(-1j)", {kThreeHalfPi, 0}},
      {"Arg(-1)", {kPi, 0}},
      {"Integer(2.5)", {2, 0}},
      {"Integer(3.5)", {4, 0}},
      {"Integer(-2.5)", {-2, 0}},
      {"Integer(3+4j)", {3, 0}},
      {"Integer(2147483647)", {2147483647, 0}},
      {"Power(2, Cpx(1,2))", {2 * std::cos(2 * std::log(2.0)), 2 * std::sin(2 * std::log(2.0))}},
      {"Power(1+1j, 2)", {0, 2}},
      {"Boolean(1<2)", {1, 0}},
      {"Boolean(2<1)", {0, 0}},
      {"Boolean(3j)", {0, 0}},
      {"sin(0)+COS(0)", {1, 0}},
      {"Sin((1))", {std::sin(1.0), 0}},
  };
  for (const auto& c : cases) ExpectNear(c.line, c.value);
}

TEST_F(BuiltinFunctions, Failures) {
  // Several entries sit just past a limit. 2147483648 is one more than a signed 32-bit integer
  // holds. e^710 exceeds a double, and 355 doubled is 710, while Tanh(-354) in the table above
  // still works. Power(Cpx(1,2), 2) fails at its inner comma, although Power(2, Cpx(1,2)) is
  // accepted. A blank before the opening bracket is refused too.
  for (const char* line : {"Atan(1j)",
                           "Atn(1+1j)",
                           "Integer(2147483648)",
                           "Integer(-2147483649.5)",
                           "Log(0)",
                           "Log(-1)",
                           "Log10(0)",
                           "Sinh(710)",
                           "Cosh(-710)",
                           "Tanh(-355)",
                           "Exp(710)",
                           "Power(Cpx(1,2), 2)",
                           "Power(2)",
                           "Cpx(1)",
                           "Cpx(,2)",
                           "Sin(1,2)",
                           "Sin()",
                           "Sin(",
                           "Sin(q)",
                           "Sin (1)",
                           "Sin(1)(2)",
                           "Boolean()",
                           "Boolean(a>)",
                           "Tan(Cpx(0, 800))",
                           "Power(0j, -1)"}) {
    EXPECT_EQ(Eval(line), "Error") << line;
  }
}

TEST_F(BuiltinFunctions, RandomNumbersShareOneGenerator) {
  ComplexValue a, b, c;
  ASSERT_TRUE(EvalImmediateLine(context, U"Random()", a));
  ASSERT_TRUE(EvalImmediateLine(context, U"Random", b));
  ASSERT_TRUE(EvalImmediateLine(context, U"Randomize()", c));
  for (const ComplexValue& v : {a, b, c}) {
    EXPECT_GE(v.re, 0.0);
    EXPECT_LT(v.re, 1.0);
    EXPECT_EQ(v.im, 0.0);
    // A value that survives the trip through float unchanged has no more than single precision.
    EXPECT_EQ(static_cast<double>(static_cast<float>(v.re)), v.re);  // single precision
  }
  EXPECT_NE(a.re, b.re);
  EXPECT_EQ(Eval("Random()*0"), "0");
}

TEST_F(BuiltinFunctions, ReadArgumentsSearchesCommasPlainly) {
  std::vector<ComplexValue> values;
  EXPECT_TRUE(ReadArguments(Immediate(), U"(2, Cpx(1,2))", 2, values));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[1], (ComplexValue{1, 2}));
  // The first comma found ends the first argument, so this text is cut into "(Cpx(1" and the rest,
  // and the first piece cannot be evaluated. In the last argument a comma does no harm, as the
  // call above shows.
  EXPECT_FALSE(ReadArguments(Immediate(), U"(Cpx(1,2), 2)", 2, values));
  EXPECT_TRUE(ReadArguments(Immediate(), U"()", 0, values));
  // Two values were read into this vector earlier, so a successful read must empty it first.
  EXPECT_TRUE(values.empty());
  EXPECT_FALSE(ReadArguments(Immediate(), U"(1", 1, values));
}

}  // namespace
}  // namespace bromwich
