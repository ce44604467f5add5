#pragma once
// The general text of a double: at most 15 significant digits, no trailing zeros, "0" before the
// point (0.5), exponent form 1E+20 / 1.5E-07 below 1E-04 and from 1E+15. "." is always the point.

#include <optional>

#include "language/text/text.h"

namespace bromwich {

Text GeneralNumberText(double x);
std::string GeneralNumberUtf8(double x);
// The value GeneralNumberText(x) reads back as (x rounded to 15 significant digits), found
// without making the text.
double GeneralNumberValue(double x);

// Decimal text of a whole number, no padding: "-12".
Text DecimalText(long long n);

// Reads a whole text as a real number: optional sign, digits with an optional point, optional
// exponent letter E followed by digits. Nothing else (no blanks) is accepted.
std::optional<double> ReadRealNumber(TextView text);

}  // namespace bromwich
