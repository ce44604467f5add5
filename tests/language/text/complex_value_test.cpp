/*
 * Checks complex arithmetic, powers, literal reading, decimal rounding and text output against
 * results worked out by hand or by the plain formula. Failing operations go through one helper
 * that turns a thrown LanguageFault into its kind, so a test can compare kinds directly. Exact
 * comparison is used where the result must match to the bit, and a tolerance where the polar or
 * exponential way brings rounding. The tests share constants but no mutable state, so they can run
 * in any order.
 */
#include "language/text/complex_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "language/text/fault.h"

namespace bromwich {
namespace {

// Finite itself, but its square, 1e400, is beyond the largest double of about 1.8e308.
constexpr double kHuge = 1e200;

// Takes a plain function pointer, so the lambdas passed in cannot capture. An operation that
// throws nothing yields Other, which fails a test expecting a specific kind; an exception of
// another type is not caught here and fails the test by itself.
FaultKind FaultOf(void (*operation)()) {
  try {
    operation();
  } catch (const LanguageFault& fault) {
    return fault.kind();
  }
  return FaultKind::Other;
}

TEST(ComplexArithmetic, SchoolbookFormulas) {
  EXPECT_EQ(ComplexAdd({1, 2}, {3, -5}), (ComplexValue{4, -3}));
  EXPECT_EQ(ComplexSub({1, 2}, {3, -5}), (ComplexValue{-2, 7}));
  EXPECT_EQ(ComplexMul({1, 2}, {3, 4}), (ComplexValue{-5, 10}));
  EXPECT_EQ(ComplexDiv({-5, 10}, {3, 4}), (ComplexValue{1, 2}));
  EXPECT_EQ(ComplexAbs({3, -4}), 5.0);
  EXPECT_EQ(ComplexValue{}, (ComplexValue{0, 0}));
}

// The operands are finite throughout, so each overflow arises in the result: 1e300 / 1e-10 is
// 1e310, and the modulus of 1.7e308 + 1.7e308j is about 2.4e308. A divisor of −0 counts as zero.
// The logarithm refuses negative reals as well as zero, although a complex logarithm of −1 exists.
TEST(ComplexArithmetic, FaultsAreLanguageFaults) {
  EXPECT_EQ(FaultOf([] { ComplexDiv({1, 0}, {0, 0}); }), FaultKind::DivisionByZero);
  EXPECT_EQ(FaultOf([] { ComplexDiv({1, 1}, {0, 0}); }), FaultKind::DivisionByZero);
  EXPECT_EQ(FaultOf([] { ComplexDiv({1, 0}, {-0.0, 0}); }), FaultKind::DivisionByZero);
  EXPECT_EQ(FaultOf([] { ComplexDiv({1e300, 0}, {1e-10, 0}); }), FaultKind::Overflow);
  EXPECT_EQ(FaultOf([] { ComplexDiv({1.7e308, 1.7e308}, {0.5, 0.5}); }), FaultKind::Overflow);
  EXPECT_EQ(FaultOf([] { ComplexMul({kHuge, 0}, {kHuge, 0}); }), FaultKind::Overflow);
  EXPECT_EQ(FaultOf([] { ComplexAdd({1.7e308, 0}, {1.7e308, 0}); }), FaultKind::Overflow);
  EXPECT_EQ(FaultOf([] { ComplexAbs({1.7e308, 1.7e308}); }), FaultKind::Overflow);
  EXPECT_EQ(FaultOf([] { ComplexExp({1000, 0}); }), FaultKind::Overflow);
  EXPECT_EQ(FaultOf([] { ComplexLog({0, 0}); }), FaultKind::InvalidArgument);
  EXPECT_EQ(FaultOf([] { ComplexLog({-1, 0}); }), FaultKind::InvalidArgument);
  EXPECT_EQ(FaultOf([] { ComplexPow({10, 0}, {400, 0}); }), FaultKind::Overflow);
}

struct QuotientCase {
  ComplexValue z, w, expected;
};

// Where c² + d² or the numerators leave the normal range the quotient is still right.
TEST(ComplexArithmetic, DivisionNearTheLimitsOfDouble) {
  // The plain formula goes wrong on such operands. For 1 / 2e-162 the squared divisor, 4e-324,
  // rounds to the smallest subnormal, about 4.94e-324, and the quotient would come out near
  // 4.05e161 instead of 5e161.
  const QuotientCase cases[] = {
      {{1, 0}, {2e-162, 0}, {5e161, 0}},           {{1e155, 0}, {1e155, 0}, {1, 0}},
      {{1, 0}, {1e-200, 1e-200}, {5e199, -5e199}}, {{1e200, 1e200}, {1e200, 0}, {1, 1}},
      {{1e300, 0}, {1e10, 0}, {1e290, 0}},         {{1e308, 1e308}, {1, 1}, {1e308, 0}},
      {{1e-250, 0}, {1e-100, 0}, {1e-150, 0}},     {{0, 3e-320}, {0, 1e-320}, {3, 0}},
      {{1.7e308, 0}, {0, 1.7e308}, {0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.z.re << "," << c.z.im << " / " << c.w.re << "," << c.w.im);
    const ComplexValue q = ComplexDiv(c.z, c.w);
    // The tolerance is relative to the expected part, so an expected 0 allows no error at all:
    // (1e308 + 1e308j) / (1 + 1j) must have an imaginary part of exactly 0.
    EXPECT_NEAR(q.re, c.expected.re, 1e-14 * std::fabs(c.expected.re));
    EXPECT_NEAR(q.im, c.expected.im, 1e-14 * std::fabs(c.expected.im));
  }
}

// Operands whose squares stay in range keep the written formula bit for bit.
TEST(ComplexArithmetic, OrdinaryQuotientsAndModuliKeepTheWrittenFormula) {
  // The smallest square here is 9e-302 and the largest 1e200, both in the normal range, so no
  // scaling is called for.
  const ComplexValue operands[] = {{0.1, 0.7}, {-3.3, 1e-5}, {1e100, -2e99}, {7e-150, 3e-151}};
  for (const ComplexValue z : operands) {
    for (const ComplexValue w : operands) {
      // The order of operations matters, since an algebraically equal rearrangement can differ in
      // the last bit and the comparison below is exact.
      const double n = w.re * w.re + w.im * w.im;
      const ComplexValue written{(z.re * w.re + z.im * w.im) / n, (w.re * z.im - z.re * w.im) / n};
      EXPECT_EQ(ComplexDiv(z, w), written);
    }
    EXPECT_EQ(ComplexAbs(z), std::sqrt(z.re * z.re + z.im * z.im));
  }
}

TEST(ComplexArithmetic, ModulusAndLogarithmOfHugeAndTinyValues) {
  EXPECT_EQ(ComplexAbs({kHuge, 0}), kHuge);
  EXPECT_DOUBLE_EQ(ComplexAbs({3e200, -4e200}), 5e200);
  EXPECT_DOUBLE_EQ(ComplexAbs({3e-200, 4e-200}), 5e-200);
  EXPECT_EQ(ComplexAbs({0, 4.9e-324}), 4.9e-324);
  EXPECT_DOUBLE_EQ(ComplexLog({1e300, 1e300}).re, std::log(1e300) + std::log(2.0) / 2);
  EXPECT_DOUBLE_EQ(ComplexLog({1.7e308, 1.7e308}).re, std::log(1.7e308) + std::log(2.0) / 2);
  EXPECT_DOUBLE_EQ(ComplexLog({0, 1e-300}).re, std::log(1e-300));
  EXPECT_DOUBLE_EQ(ComplexLog({-1e-200, 1e-200}).im, 3 * kPi / 4);
  // b / a overflows: the angle is ±π/2 next to the imaginary axis.
  EXPECT_DOUBLE_EQ(ComplexLog({1e-300, 1e300}).im, std::atan(1e300));
  // In the third quadrant the logarithm's angle is π plus the arctangent, here 3π/2 rather than
  // −π/2.
  EXPECT_DOUBLE_EQ(ComplexLog({-1e-300, -1e300}).im, kPi + std::atan(1e300));
  EXPECT_DOUBLE_EQ(ComplexLog({1e-300, 1e300}).re, std::log(1e300));
  EXPECT_DOUBLE_EQ(ComplexArg({1e-300, -1e300}), kTwoPi - std::atan(1e300));
}

// Holds the two angle conventions side by side. The argument runs from 0 up to 2π, while the
// logarithm's imaginary part stays negative in the fourth quadrant: for 1 − 1j they are 7π/4 and
// −π/4.
struct AngleCase {
  ComplexValue z;
  double arg;
  double logIm;
};

// The logarithm's angle jumps at the negative imaginary axis, not at the negative real one: −1j
// gives −π/2, but −1 − 1j gives 5π/4.
TEST(ComplexArithmetic, ArgumentAndLogarithmByQuadrant) {
  const double halfPi = kPi / 2;
  const AngleCase cases[] = {
      {{0, 0}, 0, 0},  // log not taken
      {{0, 2}, halfPi, halfPi},
      {{0, -1}, kThreeHalfPi, -halfPi},
      {{1, 0}, 0, 0},
      {{1, 1}, std::atan(1.0), std::atan(1.0)},
      {{1, -1}, -std::atan(1.0) + kTwoPi, -std::atan(1.0)},
      {{-1, 0}, kPi, 0},  // log faults
      {{-1, 1}, kPi - std::atan(1.0), kPi - std::atan(1.0)},
      {{-1, -1}, kPi + std::atan(1.0), kPi + std::atan(1.0)},  // 5π/4, not −3π/4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.z.re << "," << c.z.im);
    EXPECT_DOUBLE_EQ(ComplexArg(c.z), c.arg);
    // Leaves out zero and the negative real axis, where ComplexLog faults; the logIm values in
    // those rows are never read.
    if (c.z.re > 0 || c.z.im != 0) {
      const ComplexValue log = ComplexLog(c.z);
      EXPECT_DOUBLE_EQ(log.re, std::log(ComplexAbs(c.z)));
      EXPECT_DOUBLE_EQ(log.im, c.logIm);
    }
  }
  EXPECT_DOUBLE_EQ(ComplexArg({-1, -1}), 5 * kPi / 4);
  EXPECT_EQ(ComplexArg({0, -1}), kThreeHalfPi);
  EXPECT_EQ(ComplexLog({1, 0}), (ComplexValue{0, 0}));
}

// The cosine of the double nearest π/2 is about 6e-17, not 0, hence the tolerance on the real
// part.
TEST(ComplexArithmetic, Exponential) {
  EXPECT_EQ(ComplexExp({1, 0}), (ComplexValue{std::exp(1.0), 0}));
  const ComplexValue e = ComplexExp({0, kPi / 2});
  EXPECT_NEAR(e.re, 0, 1e-14);
  EXPECT_DOUBLE_EQ(e.im, 1);
}

// The order shows at 0^0, which fits two rules: the zero exponent is decided first and gives 1.
// After that a zero base gives 0 if the exponent has a positive real part, even a complex one such
// as 1 + 1j.
TEST(ComplexPower, SpecialCasesInOrder) {
  EXPECT_EQ(ComplexPow({0, 0}, {0, 0}), (ComplexValue{1, 0}));
  EXPECT_EQ(ComplexPow({5, 3}, {0, 0}), (ComplexValue{1, 0}));
  EXPECT_EQ(ComplexPow({0, 0}, {2.5, 0}), (ComplexValue{0, 0}));
  EXPECT_EQ(ComplexPow({0, 0}, {1, 1}), (ComplexValue{0, 0}));
  // Exact exponents 2, 3, 4 multiply.
  EXPECT_EQ(ComplexPow({1, 1}, {2, 0}), (ComplexValue{0, 2}));
  // (1 + 1j)² is 2j, times 1 + 1j is −2 + 2j, and once more is −4. Exact equality holds because
  // only multiplication is used; sines and cosines would leave rounding errors.
  EXPECT_EQ(ComplexPow({1, 1}, {3, 0}), (ComplexValue{-2, 2}));
  EXPECT_EQ(ComplexPow({1, 1}, {4, 0}), (ComplexValue{-4, 0}));
  EXPECT_EQ(ComplexPow({-3, 0}, {2, 0}), (ComplexValue{9, 0}));
}

// The square taken in place of ComplexPow(z, 2) gives the same bits, −0 and overflow included.
TEST(ComplexPower, SquareIsThePowerOfTwo) {
  // Its square underflows to zero, so only the signs of the zeros could tell the two ways apart.
  const double tiny = std::numeric_limits<double>::denorm_min();
  const ComplexValue cases[] = {{-0.0, 0.0}, {0.0, -0.0},       {-0.0, -0.0},
                                {-3, 0},     {1.5, -2.5},       {tiny, 0},
                                {0, tiny},   {-1e-170, 3e-160}, {1e150, 1e150}};
  for (const ComplexValue z : cases) {
    const ComplexValue square = ComplexSquare(z), power = ComplexPow(z, {2, 0});
    // The signs are compared separately because −0 == 0 is true for doubles.
    EXPECT_TRUE(std::signbit(square.re) == std::signbit(power.re) &&
                std::signbit(square.im) == std::signbit(power.im) && square == power)
        << z.re << " " << z.im;
  }
  EXPECT_EQ(FaultOf([] { ComplexSquare({kHuge, 0}); }), FaultKind::Overflow);
}

// What counts is the real part of the exponent: 1j has real part 0, which is not positive, so it
// faults like −1 does.
TEST(ComplexPower, ZeroToNonPositivePowerFaults) {
  EXPECT_EQ(FaultOf([] { ComplexPow({0, 0}, {-1, 0}); }), FaultKind::DivisionByZero);
  EXPECT_EQ(FaultOf([] { ComplexPow({0, 0}, {0, 1}); }), FaultKind::DivisionByZero);
}

TEST(ComplexPower, PolarAndExponentialForms) {
  // (−8)^(1/3): modulus 2, angle π/3, not −2.
  const ComplexValue cubeRoot = ComplexPow({-8, 0}, {1.0 / 3.0, 0});
  EXPECT_NEAR(cubeRoot.re, 1, 1e-12);
  EXPECT_NEAR(cubeRoot.im, std::sqrt(3.0), 1e-12);
  // Close to 2 but not exactly 2: the polar way, which is not exact.
  const ComplexValue nearSquare = ComplexPow({1, 1}, {2.0000001, 0});
  // Shows that the exponent is compared with 2 exactly. The angle is π/4 · 2.0000001, slightly
  // past π/2, so the real part is about −1.6e-7 instead of 0.
  EXPECT_NE(nearSquare.re, 0.0);
  EXPECT_NEAR(nearSquare.re, 0, 1e-5);
  EXPECT_NEAR(nearSquare.im, 2, 1e-5);
  // Complex exponent: exp(w·log z). j^j = e^(−π/2).
  const ComplexValue jj = ComplexPow({0, 1}, {0, 1});
  // log(1j) is jπ/2, and multiplying by 1j makes it the real number −π/2, so the power is about
  // 0.208.
  EXPECT_DOUBLE_EQ(jj.re, std::exp(-kPi / 2));
  EXPECT_EQ(jj.im, 0);
  // A negative real base with a complex exponent takes the real logarithm, which faults.
  EXPECT_EQ(FaultOf([] { ComplexPow({-8, 0}, {1, 1}); }), FaultKind::InvalidArgument);
}

// A literal is a number, optionally in one pair of parentheses, with at most one i or j of either
// case behind it. The unit needs digits before it, so a bare j is no literal. Too small a number
// reads as 0, but too large a one is refused.
TEST(ComplexLiteral, ReadsRealAndImaginaryNumbers) {
  struct Case {
    Text text;
    std::optional<ComplexValue> value;
  };
  const Case cases[] = {
      {U"1.5", ComplexValue{1.5, 0}},
      {U"2E3", ComplexValue{2000, 0}},
      {U"2e3", ComplexValue{2000, 0}},
      {U".5", ComplexValue{0.5, 0}},
      {U"5.", ComplexValue{5, 0}},
      {U"-3", ComplexValue{-3, 0}},
      {U"(5)", ComplexValue{5, 0}},
      {U"1.5j", ComplexValue{0, 1.5}},
      {U"2.5i", ComplexValue{0, 2.5}},
      {U"1J", ComplexValue{0, 1}},
      {U"1I", ComplexValue{0, 1}},
      {U"2E3j", ComplexValue{0, 2000}},
      {U"(5)j", ComplexValue{0, 5}},
      {U"1E-07", ComplexValue{1e-7, 0}},
      {U"1E-999", ComplexValue{0, 0}},
      {U"j", std::nullopt},
      {U"J", std::nullopt},
      {U"i", std::nullopt},
      {U"", std::nullopt},
      {U".", std::nullopt},
      {U"E5", std::nullopt},
      {U"1E", std::nullopt},
      {U"2x", std::nullopt},
      {U"1jj", std::nullopt},
      {U"1 5", std::nullopt},
      {U"((5))", std::nullopt},
      {U"(5", std::nullopt},
      {U"1E999", std::nullopt},
      {U"inf", std::nullopt},
      {U"nan", std::nullopt},
      {U"0x10", std::nullopt},
      {U"1.2.3", std::nullopt},
      {U"１", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(ReadComplexLiteral(c.text), c.value);
  }
}

TEST(RoundToDigits, RoundsToSignificantDigits) {
  EXPECT_EQ(RoundToDigits(3.14159265358979, 6), 3.14159);
  EXPECT_EQ(RoundToDigits(2.718281828, 6), 2.71828);
  EXPECT_EQ(RoundToDigits(-123456789.0, 3), -123000000.0);
  EXPECT_EQ(RoundToDigits(0.000123456789, 2), 0.00012);
  // The carry runs through all the nines and adds a digit before the point.
  EXPECT_EQ(RoundToDigits(9.9999999, 6), 10.0);
  EXPECT_EQ(RoundToDigits(0.125, 2), 0.13);  // exact tie: away from zero
  EXPECT_EQ(RoundToDigits(-0.125, 2), -0.13);
  EXPECT_EQ(RoundToDigits(2.5, 1), 3.0);
  // Decimal-looking ties that lie below the tie in binary round down.
  EXPECT_EQ(RoundToDigits(0.15, 1), 0.1);
  EXPECT_EQ(RoundToDigits(2.675, 3), 2.67);
  // The double nearest 1.0000005 lies about 7e-17 above the tie, so this one rounds up.
  EXPECT_EQ(RoundToDigits(1.0000005, 7), 1.000001);
  // More digits than a double can hold must leave the value untouched.
  EXPECT_EQ(RoundToDigits(kPi, 1000), kPi);
  EXPECT_EQ(RoundToDigits(1e-300, 6), 1e-300);
  EXPECT_EQ(RoundToDigits(0.0, 6), 0.0);
  EXPECT_EQ(RoundToDigits(std::numeric_limits<double>::max(), 1),
            std::numeric_limits<double>::max());  // would overflow: unchanged
}

// A zero real part is dropped when there is an imaginary part, a coefficient of 1 is still
// written, and negative zeros print as a plain 0. Small parts survive here: 1e-12 is kept next to
// 5j.
TEST(ComplexToText, FullPrecision) {
  struct Case {
    ComplexValue z;
    Text text;
  };
  const Case cases[] = {
      {{2, -3}, U"2-3j"},
      {{1, -1}, U"1-1j"},
      {{0, -2}, U"-2j"},
      {{0, 1}, U"1j"},
      {{4, 0}, U"4"},
      {{0, 0}, U"0"},
      {{-0.0, -0.0}, U"0"},
      {{1e-12, 5}, U"1E-12+5j"},
      {{-1.5, 0.25}, U"-1.5+0.25j"},
      {{kPi, 0}, U"3.14159265358979"},
  };
  for (const auto& c : cases) EXPECT_EQ(ComplexToText(c.z, false), c.text);
}

// With the flag set, each part is rounded to six significant digits and tiny parts vanish. Size
// alone decides, not the ratio to the other part: 1e-11 + 1e-12j becomes 0 although neither part
// is large.
TEST(ComplexToText, SinglePrecisionRoundsAndCleansACopy) {
  struct Case {
    ComplexValue z;
    Text text;
  };
  const Case cases[] = {
      {{1e-12, 5}, U"5j"},
      {{5, 1e-12}, U"5"},
      {{5, -1e-12}, U"5"},
      {{1e-11, 1e-12}, U"0"},
      {{kPi, 0}, U"3.14159"},
      {{0, -2}, U"-2j"},
      {{1.23456789e-20, 0}, U"0"},
      {{123456789, -0.5}, U"123457000-0.5j"},
      {{2.0 / 3.0, -2.0 / 3.0}, U"0.666667-0.666667j"},
  };
  for (const auto& c : cases) EXPECT_EQ(ComplexToText(c.z, true), c.text);
}

}  // namespace
}  // namespace bromwich
