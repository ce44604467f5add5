/*
 * Builds padded number texts from a scientific and a fixed-point writer. The one-section formats
 * hand their text to Signed, which puts the minus before the padding; the two-section ones put it
 * after two blanks, so the sign does not change the width. The string and the buffer versions of
 * the data and time formats share WriteTwoSection.
 */
#include "transform/core/number_format.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "language/text/decimal_writer.h"
#include "language/text/number_text.h"

namespace bromwich {

namespace {

// d.dddE±XX with `decimals` digits after the point and at least two exponent digits; "." is
// the point whatever the desktop's locale is.
std::string Scientific(double magnitude, int decimals) {
  char buffer[kNumberFormatMaxChars];
  return {buffer, WriteScientific(buffer, magnitude, decimals, 'E')};
}

// The magnitude with `decimals` digits after the point, locale-independent.
std::string Fixed(double magnitude, int decimals) {
  // The largest double has 309 digits before the point, so with the point and the three decimals
  // asked for here the text fits.
  char buffer[400];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals)
          .ptr;
  return std::string(buffer, end);
}

// Single-section patterns put the sign in front of the whole text.
std::string Signed(double x, const std::string& formattedMagnitude) {
  return (x < 0 ? "-" : "") + formattedMagnitude;
}

char* WriteTwoSection(char* out, double x, int decimals) {
  // Both prefixes are three characters long, which the offset below relies on; -0.0 compares as >=
  // 0 and takes the blanks.
  std::memcpy(out, x >= 0 ? "   " : "  -", 3);
  return WriteScientific(out + 3, std::fabs(x), decimals, 'E');
}

std::string TwoSection(double x, int decimals) {
  char buffer[kNumberFormatMaxChars];
  return {buffer, WriteTwoSection(buffer, x, decimals)};
}

}  // namespace

std::string FormatWordNumber(int n) {
  const std::string digits = n == 0 ? "" : std::to_string(std::abs(n));
  return Signed(n, "    " + digits + "    ");
}

std::string FormatTend(double t) { return Signed(t, "  " + Scientific(std::fabs(t), 3) + " "); }

std::string FormatGanma(double gamma0) {
  const std::string text = Fixed(std::fabs(gamma0), 3);
  const auto point = text.find('.');
  std::string integer = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "0" : text.substr(point + 1);
  // 0.5 arrives as 0.500 and ends as .5, while 5 arrives as 5.000 and ends as 5.0, because the
  // loop below keeps one decimal.
  if (integer == "0") integer.clear();
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  return Signed(gamma0, "   " + integer + "." + fraction);
}

std::string FormatDataValue(double x) { return TwoSection(x, 7); }

std::string FormatTimeValue(double x) { return TwoSection(x, 3); }

char* WriteDataValue(char* out, double x) { return WriteTwoSection(out, x, 7); }

char* WriteTimeValue(char* out, double x) { return WriteTwoSection(out, x, 3); }

std::string ShortestNumberText(double x) {
  std::string text = GeneralNumberUtf8(x);
  // Matching the point as well leaves a plain 0 as it is.
  if (text.starts_with("0.")) text.erase(0, 1);
  if (text.starts_with("-0.")) text.erase(1, 1);
  return text;
}

}  // namespace bromwich
