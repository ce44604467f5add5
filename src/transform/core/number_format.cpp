#include "transform/core/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "language/text/number_text.h"

namespace bromwich {

namespace {

// d.dddE±XX with `decimals` digits after the point (C's %E: at least two exponent digits).
std::string Scientific(double magnitude, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*E", decimals, magnitude);
  return buffer;
}

// Single-section patterns put the sign in front of the whole text.
std::string Signed(double x, const std::string& formattedMagnitude) {
  return (x < 0 ? "-" : "") + formattedMagnitude;
}

std::string TwoSection(double x, int decimals) {
  return (x >= 0 ? "   " : "  -") + Scientific(std::fabs(x), decimals);
}

}  // namespace

std::string FormatWordNumber(int n) {
  const std::string digits = n == 0 ? "" : std::to_string(std::abs(n));
  return Signed(n, "    " + digits + "    ");
}

std::string FormatTend(double t) { return Signed(t, "  " + Scientific(std::fabs(t), 3) + " "); }

std::string FormatGanma(double gamma0) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.3f", std::fabs(gamma0));
  std::string text = buffer;
  const auto point = text.find('.');
  std::string integer = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "0" : text.substr(point + 1);
  if (integer == "0") integer.clear();
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  return Signed(gamma0, "   " + integer + "." + fraction);
}

std::string FormatDataValue(double x) { return TwoSection(x, 7); }

std::string FormatTimeValue(double x) { return TwoSection(x, 3); }

std::string ShortestNumberText(double x) {
  std::string text = GeneralNumberUtf8(x);
  if (text.starts_with("0.")) text.erase(0, 1);
  if (text.starts_with("-0.")) text.erase(1, 1);
  return text;
}

}  // namespace bromwich
