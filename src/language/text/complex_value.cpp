/*
 * Holds the parts of the complex arithmetic that are too long to be inline, together with reading
 * and displaying values. Results pass through a finiteness check, so an overflow becomes a
 * LanguageFault instead of an infinity. Magnitudes, logarithms and quotients use the plain formula
 * while its squares stay in the normal range and a scaled form otherwise. Powers build on the
 * modulus, argument and logarithm, whose angle ranges differ.
 */
#include "language/text/complex_value.h"

#include <cmath>

#include "language/text/fault.h"
#include "language/text/number_text.h"

namespace bromwich {

namespace {

constexpr double kHalfPi = kPi / 2;

using complex_detail::Finite;

ComplexValue FiniteValue(double re, double im) { return {Finite(re), Finite(im)}; }

bool IsZero(ComplexValue z) { return z.re == 0.0 && z.im == 0.0; }

using complex_detail::InNormalRange;

double LargerPart(ComplexValue z) {
  return complex_detail::Larger(std::fabs(z.re), std::fabs(z.im));
}

// z / 2^k with its larger part in [1, 2); k is returned through scale. z must not be 0.
ComplexValue ScaledToUnit(ComplexValue z, int& scale) {
  // For 6+1j the exponent is 2 and the result 1.5+0.25j. Zero has no usable exponent, hence the
  // precondition.
  scale = std::ilogb(LargerPart(z));
  return {std::ldexp(z.re, -scale), std::ldexp(z.im, -scale)};
}

// |z| with the written formula where a² + b² stays in range, else without forming the squares.
double Modulus(ComplexValue z) {
  const double s = z.re * z.re + z.im * z.im;
  if (InNormalRange(s) || IsZero(z)) return std::sqrt(s);
  return std::hypot(z.re, z.im);
}

// log |z|, also where |z| itself would overflow.
double LogModulus(ComplexValue z) {
  const double s = z.re * z.re + z.im * z.im;
  if (InNormalRange(s)) return Finite(std::log(s) / 2);
  int scale = 0;
  const ComplexValue zu = ScaledToUnit(z, scale);
  // Uses log(m·2^k) = log m + k·log 2. For 2^600·j the square overflows, but m is 1 and k is 600,
  // giving 600·log 2.
  return std::log(std::hypot(zu.re, zu.im)) + static_cast<double>(scale) * std::log(2.0);
}

}  // namespace

void complex_detail::ThrowOverflow() {
  throw LanguageFault(FaultKind::Overflow, "オーバーフローしました");
}

void complex_detail::ThrowDivisionByZero() {
  throw LanguageFault(FaultKind::DivisionByZero, "0で除算しました");
}

// The divisor is tested first, so 0/0 is a division by zero. Both tests must precede ScaledToUnit,
// which cannot take 0.
ComplexValue complex_detail::ScaledQuotient(ComplexValue z, ComplexValue w) {
  if (IsZero(w)) ThrowDivisionByZero();
  if (IsZero(z)) return {0.0, 0.0};
  int zScale = 0, wScale = 0;
  const ComplexValue zu = ScaledToUnit(z, zScale);
  const ComplexValue wu = ScaledToUnit(w, wScale);
  // The scaled divisor has its larger part in [1, 2), so n lies in [1, 8) and can neither
  // underflow nor overflow.
  const double n = wu.re * wu.re + wu.im * wu.im;
  const ComplexValue q{(zu.re * wu.re + zu.im * wu.im) / n, (wu.re * zu.im - zu.re * wu.im) / n};
  const int scale = zScale - wScale;
  return FiniteValue(std::ldexp(q.re, scale), std::ldexp(q.im, scale));
}

double ComplexAbs(ComplexValue z) { return Finite(Modulus(z)); }

double ComplexArg(ComplexValue z) {
  const double a = z.re, b = z.im;
  // Both axes are settled before the division, so b / a below has two nonzero operands.
  if (a == 0.0) {
    if (b == 0.0) return 0.0;
    return b > 0.0 ? kHalfPi : kThreeHalfPi;
  }
  if (b == 0.0) return a > 0.0 ? 0.0 : kPi;
  // b / a overflows only where the angle is ±π/2 to double precision: atan(±inf) is that angle.
  const double t = std::atan(b / a);
  // Moves the fourth quadrant up by a full turn: 1-1j has atan -π/4 and gets 7π/4.
  if (a > 0.0) return b > 0.0 ? t : t + kTwoPi;
  return kPi + t;
}

ComplexValue ComplexLog(ComplexValue z) {
  const double a = z.re, b = z.im;
  // Real arguments stay real, with an imaginary part of exactly 0; only those at or below 0 are
  // refused.
  if (b == 0.0) {
    if (a <= 0.0) {
      throw LanguageFault(FaultKind::InvalidArgument, "0以下の実数の対数は計算できません");
    }
    return {Finite(std::log(a)), 0.0};
  }
  const double re = LogModulus(z);
  double im;
  if (a == 0.0) {
    im = b > 0.0 ? kHalfPi : -kHalfPi;
  } else {
    im = std::atan(b / a);  // ±π/2 where b / a overflows, as in ComplexArg
    // atan covers only the right half-plane, so the left half is shifted by π: -1-1j gets 5π/4.
    // The fourth quadrant stays negative here, unlike in ComplexArg: 1-1j gets -π/4.
    if (a < 0.0) im += kPi;
  }
  return {re, im};
}

ComplexValue ComplexPow(ComplexValue z, ComplexValue w) {
  // Tested before the zero base, so 0^0 is 1.
  if (IsZero(w)) return {1.0, 0.0};
  if (IsZero(z)) {
    // 0 raised to an exponent with a non-positive real part has no value (0^-1 would be 1/0).
    if (w.re <= 0.0) throw LanguageFault(FaultKind::DivisionByZero, "0の0以下のべき乗です");
    return {0.0, 0.0};
  }
  // Goes through ComplexLog, so a negative real base throws here, although it is accepted with a
  // real exponent below.
  if (w.im != 0.0) return ComplexExp(ComplexMul(w, ComplexLog(z)));
  const double c = w.re;
  // Multiplication avoids the rounding of cos and sin: (1+2j)^2 is exactly -3+4j.
  if (c == 2.0) return ComplexSquare(z);
  if (c == 3.0) return ComplexMul(ComplexMul(z, z), z);
  if (c == 4.0) {
    const ComplexValue square = ComplexMul(z, z);
    return ComplexMul(square, square);
  }
  const double r = ComplexAbs(z);
  // The argument lies in [0, 2π), which decides the root: (1-1j)^0.5 uses 7π/4 · 0.5 = 7π/8 and so
  // has a negative real part.
  const double theta = Finite(ComplexArg(z) * c);
  const double rho = Finite(std::pow(r, c));
  return FiniteValue(rho * std::cos(theta), rho * std::sin(theta));
}

namespace {

// A real number, also when enclosed in one pair of parentheses: "(5)" is 5.
std::optional<double> ReadLiteralReal(TextView text) {
  if (text.size() >= 2 && text.front() == U'(' && text.back() == U')') {
    text = text.substr(1, text.size() - 2);
  }
  return ReadRealNumber(text);
}

}  // namespace

std::optional<ComplexValue> ReadComplexLiteral(TextView text) {
  if (const auto x = ReadLiteralReal(text)) return ComplexValue{*x, 0.0};
  if (text.size() < 2) return std::nullopt;
  const char32_t last = FoldCase(text.back());
  if (last != U'i' && last != U'j') return std::nullopt;
  // The parentheses are stripped after the unit letter is cut off, so "(5)j" is read as 5j, while
  // "(5j)" fails the test on its last character.
  if (const auto x = ReadLiteralReal(text.substr(0, text.size() - 1))) {
    return ComplexValue{0.0, *x};
  }
  return std::nullopt;
}

ComplexValue SingleDisplayValue(ComplexValue z) {
  double a = RoundToDigits(z.re, 6);
  double b = RoundToDigits(z.im, 6);
  if (std::sqrt(a * a + b * b) < 1e-10) {
    a = b = 0.0;
  } else if (std::fabs(b) < std::fabs(a) && std::fabs(b / a) < 1e-10) {
    // The size comparison comes first and ensures a nonzero divisor. For 5+1E-10j the ratio is
    // 2E-11, so the imaginary part is dropped.
    b = 0.0;
  } else if (std::fabs(a) < std::fabs(b) && std::fabs(a / b) < 1e-10) {
    a = 0.0;
  }
  return {a, b};
}

bool DisplayHidesAPart(ComplexValue z, bool singlePrecision) {
  if (!singlePrecision) return false;
  const ComplexValue shown = SingleDisplayValue(z);
  // Compares with the unrounded value: 5+1E-10j is shown as 5, so the answer is true, while a part
  // that was 0 already does not count.
  return (shown.re == 0.0 && z.re != 0.0) || (shown.im == 0.0 && z.im != 0.0);
}

Text ComplexToText(ComplexValue z, bool singlePrecision) {
  const ComplexValue shown = singlePrecision ? SingleDisplayValue(z) : z;
  const double a = shown.re, b = shown.im;
  if (b == 0.0) return GeneralNumberText(a);
  // The magnitude is formatted without its sign, which is added separately: 3-2j becomes "3-2j",
  // not "3+-2j", and a purely imaginary value gets only a minus sign.
  const Text imaginary = GeneralNumberText(std::fabs(b)) + U"j";
  const Text sign = b < 0.0 ? U"-" : U"";
  if (a == 0.0) return sign + imaginary;
  return GeneralNumberText(a) + (b < 0.0 ? U"-" : U"+") + imaginary;
}

}  // namespace bromwich
