#pragma once
// The only value type of the calculation language and its arithmetic. Operations that can fail
// throw LanguageFault (division by zero, overflow, logarithm of a non-positive real).

#include <cmath>
#include <limits>
#include <optional>

#include "language/text/text.h"

namespace bromwich {

// π as the language uses it: the fifteen-digit decimal, not the correctly rounded π.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 6.28318530717958;
inline constexpr double kThreeHalfPi = 4.712388980384685;

struct ComplexValue {
  double re = 0.0;
  double im = 0.0;
  friend bool operator==(const ComplexValue&, const ComplexValue&) = default;
};

// The four operations are inline: they are the inner loop of every evaluation.
namespace complex_detail {
[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowDivisionByZero();
// Every step of the arithmetic goes through here: a result that is not finite is an overflow.
inline double Finite(double x) {
  if (!std::isfinite(x)) ThrowOverflow();
  return x;
}
// Neither 0 nor subnormal nor beyond the doubles: the written formulas are exact to rounding.
inline bool InNormalRange(double x) {
  const double a = std::fabs(x);
  return a >= std::numeric_limits<double>::min() && a <= std::numeric_limits<double>::max();
}
// std::fmax, inline (the library call costs more than the division it guards).
inline double Larger(double a, double b) { return a < b || std::isnan(a) ? b : a; }
// The quotient where the written formula would leave the normal range: a zero divisor throws,
// else both operands are scaled by powers of two (exactly), divided and scaled back.
ComplexValue ScaledQuotient(ComplexValue z, ComplexValue w);
}  // namespace complex_detail

inline ComplexValue ComplexAdd(ComplexValue z, ComplexValue w) {
  return {complex_detail::Finite(z.re + w.re), complex_detail::Finite(z.im + w.im)};
}
inline ComplexValue ComplexSub(ComplexValue z, ComplexValue w) {
  return {complex_detail::Finite(z.re - w.re), complex_detail::Finite(z.im - w.im)};
}
inline ComplexValue ComplexMul(ComplexValue z, ComplexValue w) {
  return {complex_detail::Finite(z.re * w.re - z.im * w.im),
          complex_detail::Finite(z.im * w.re + z.re * w.im)};
}
// Throws on a zero divisor. Where c² + d² or the numerators would leave the range of normal
// doubles, both operands are scaled by powers of two first, so every quotient that fits is right;
// elsewhere the written formula, bit for bit.
inline ComplexValue ComplexDiv(ComplexValue z, ComplexValue w) {
  const double n = w.re * w.re + w.im * w.im;
  const double leading = complex_detail::Larger(std::fabs(z.re), std::fabs(z.im)) *
                         complex_detail::Larger(std::fabs(w.re), std::fabs(w.im));
  if (complex_detail::InNormalRange(n) &&
      (complex_detail::InNormalRange(leading) || (z.re == 0.0 && z.im == 0.0))) {
    const ComplexValue q{(z.re * w.re + z.im * w.im) / n, (w.re * z.im - z.re * w.im) / n};
    if (std::isfinite(q.re) && std::isfinite(q.im)) return q;
  }
  return complex_detail::ScaledQuotient(z, w);
}
// Special cases in order: w = 0 → 1; z = 0 → 0; real w of exactly 2, 3, 4 by multiplication;
// other real w in polar form; complex w as exp(w·log z).
ComplexValue ComplexPow(ComplexValue z, ComplexValue w);
// ComplexPow(z, 2), inline: 0 for z = 0 (also −0), else z·z.
inline ComplexValue ComplexSquare(ComplexValue z) {
  if (z.re == 0.0 && z.im == 0.0) return {0.0, 0.0};
  return ComplexMul(z, z);
}
// sqrt(a² + b²), through std::hypot where the squares would underflow or overflow.
double ComplexAbs(ComplexValue z);
// In [0, 2π).
double ComplexArg(ComplexValue z);
// Argument in [−π/2, 3π/2); throws for a non-positive real.
ComplexValue ComplexLog(ComplexValue z);
// Inline: the commonest function of a transform's F(p).
inline ComplexValue ComplexExp(ComplexValue z) {
  const double e = complex_detail::Finite(std::exp(z.re));
  if (z.im == 0.0) return {e, 0.0};
  return {complex_detail::Finite(e * std::cos(z.im)), complex_detail::Finite(e * std::sin(z.im))};
}

// A real literal (1.5, 2E3, .5, (5)) or an imaginary one (1.5j, 2i); "j" alone is a name.
// The text must be trimmed already. Returns nothing when the text is no literal.
std::optional<ComplexValue> ReadComplexLiteral(TextView text);

// x rounded to n ≥ 1 significant digits (through a decimal format, as the calculator does).
double RoundToDigits(double x, int digits);

// The text shown for a result; singlePrecision rounds to 6 digits and cleans tiny parts.
Text ComplexToText(ComplexValue z, bool singlePrecision);

// The value the single-precision display shows: each part rounded to 6 digits, then the whole
// value 0 when its magnitude is below 1E-10, or a part 0 when it is below 1E-10 of the other.
ComplexValue SingleDisplayValue(ComplexValue z);

// Whether ComplexToText shows a part of z as 0 that is not 0.
bool DisplayHidesAPart(ComplexValue z, bool singlePrecision);

}  // namespace bromwich
