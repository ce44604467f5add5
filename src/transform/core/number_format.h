#pragma once
// The decimal format patterns of the data/result text. "." is always the decimal point.

#include <string>

namespace bromwich {

// "    ####    ": four blanks, the integer without leading zeros (nothing for 0), four blanks.
std::string FormatWordNumber(int n);
// "  0.000E+00 ": two blanks, 5.000E+00, one blank.
std::string FormatTend(double t);
// "   ###.0##": three blanks, the integer part without a leading zero, ".", up to three
// decimals without trailing zeros but at least one (5.0, .5, 12.346, 2.25).
std::string FormatGanma(double gamma0);
// "   0.0000000E+00;  -0.0000000E+00": three blanks or two blanks and "-", then the magnitude.
std::string FormatDataValue(double x);
// "   0.000E+00;  -0.000E+00".
std::string FormatTimeValue(double x);
// FormatDataValue and FormatTimeValue written at out (at most kNumberFormatMaxChars); return the
// end.
inline constexpr int kNumberFormatMaxChars = 40;
char* WriteDataValue(char* out, double x);
char* WriteTimeValue(char* out, double x);
// The shortest text with up to 15 significant digits and no "0" before the point (.5, -.25,
// 12.5, 1E+20): the axis numbers and cursor read-outs of the plots.
std::string ShortestNumberText(double x);

}  // namespace bromwich
