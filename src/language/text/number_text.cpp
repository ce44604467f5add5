#include "language/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "language/text/complex_value.h"

namespace bromwich {

namespace {

// Decimal digits and exponent of a double in scientific form: x = 0.d1d2d3... × 10^(exponent+1).
struct Decimal {
  bool negative = false;
  std::string digits;  // without the point, first digit non-zero (or "0" for zero)
  int exponent = 0;    // of the first digit
};

// `precision` digits after the first, correctly rounded (to_chars is locale-independent).
Decimal ToDecimal(double x, int precision) {
  char buffer[800];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, precision);
  const std::string text(buffer, result.ptr);
  Decimal d;
  std::size_t i = 0;
  if (text[i] == '-') {
    d.negative = true;
    ++i;
  }
  const std::size_t e = text.find('e');
  for (; i < e; ++i) {
    if (text[i] != '.') d.digits.push_back(text[i]);
  }
  d.exponent = std::stoi(text.substr(e + 1));
  return d;
}

void StripTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string ExponentText(int exponent) {
  std::string text = exponent < 0 ? "E-" : "E+";
  const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  if (magnitude.size() < 2) text.push_back('0');
  return text + magnitude;
}

std::string GeneralText(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
  if (x == 0.0) return "0";
  Decimal d = ToDecimal(x, 14);
  StripTrailingZeros(d.digits);
  std::string text = d.negative ? "-" : "";
  if (d.exponent < -4 || d.exponent >= 15) {
    text += d.digits;
    if (d.digits.size() > 1) text.insert(text.size() - d.digits.size() + 1, 1, '.');
    return text + ExponentText(d.exponent);
  }
  if (d.exponent < 0) {
    text.append("0.").append(static_cast<std::size_t>(-d.exponent - 1), '0');
    return text + d.digits;
  }
  const auto whole = static_cast<std::size_t>(d.exponent + 1);
  if (d.digits.size() <= whole) return text + d.digits + std::string(whole - d.digits.size(), '0');
  text += d.digits;
  text.insert(text.size() - d.digits.size() + whole, 1, '.');
  return text;
}

// Rough decimal magnitude of a valid number text: positive for values of 1 and more.
long DecimalMagnitude(const std::string& ascii) {
  long magnitude = 0;
  bool significant = false, point = false;
  std::size_t i = ascii.front() == '-' ? 1 : 0;
  for (; i < ascii.size() && ascii[i] != 'e'; ++i) {
    if (ascii[i] == '.') {
      point = true;
    } else if (ascii[i] != '0' || significant) {
      significant = true;
      if (!point) ++magnitude;
    } else if (point) {
      --magnitude;
    }
  }
  if (i < ascii.size()) {
    const bool negative = ascii[i + 1] == '-';
    long exponent = 0;
    for (++i; i < ascii.size(); ++i) {
      if (ascii[i] >= '0' && ascii[i] <= '9' && exponent < 100000) {
        exponent = exponent * 10 + (ascii[i] - '0');
      }
    }
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

}  // namespace

Text GeneralNumberText(double x) { return FromUtf8(GeneralText(x)); }

// GeneralText writes the fifteen digits of ToDecimal in another layout, which reads back alike.
double GeneralNumberValue(double x) {
  if (std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();  // "NaN"
  if (std::isinf(x)) return x;
  if (x == 0.0) return 0.0;  // "0", also for −0
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
  double value = x;
  std::from_chars(buffer, written.ptr, value);
  return value;
}
std::string GeneralNumberUtf8(double x) { return GeneralText(x); }

Text DecimalText(long long n) { return FromUtf8(std::to_string(n)); }

std::optional<double> ReadRealNumber(TextView text) {
  std::string ascii;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == U'+' || text[i] == U'-')) {
    if (text[i] == U'-') ascii.push_back('-');
    ++i;
  }
  int mantissaDigits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c >= U'0' && c <= U'9') {
      ++mantissaDigits;
    } else if (c == U'.' && !point) {
      point = true;
    } else {
      break;
    }
    ascii.push_back(static_cast<char>(c));
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == U'E' || text[i] == U'e')) {
    ascii.push_back('e');
    ++i;
    // A sign after the exponent letter is accepted too, so that every general text reads back.
    if (i < text.size() && (text[i] == U'+' || text[i] == U'-')) {
      ascii.push_back(static_cast<char>(text[i]));
      ++i;
    }
    int exponentDigits = 0;
    for (; i < text.size() && text[i] >= U'0' && text[i] <= U'9'; ++i) {
      ascii.push_back(static_cast<char>(text[i]));
      ++exponentDigits;
    }
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  double value = 0.0;
  const char* first = ascii.data();
  const char* last = first + ascii.size();
  const auto result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to represent reads as zero; too large is no number at all.
    if (DecimalMagnitude(ascii) > 0) return std::nullopt;
    return ascii.front() == '-' ? -0.0 : 0.0;
  }
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

double RoundToDigits(double x, int digits) {
  if (digits < 1 || !std::isfinite(x) || x == 0.0) return x;
  // Decimal digits rounded half away from zero, as a decimal format rounds. Twenty guard digits
  // decide, unless they read 5000…: then the exact expansion does (a tie or a carried 4999…).
  constexpr int kExactDigits = 767;  // enough for the exact decimal expansion of any double
  if (digits > kExactDigits) digits = kExactDigits;
  const auto keep = static_cast<std::size_t>(digits);
  Decimal d = ToDecimal(x, std::min(digits - 1 + 20, kExactDigits));
  if (d.digits.size() > keep && d.digits[keep] == '5' &&
      d.digits.find_first_not_of('0', keep + 1) == std::string::npos) {
    d = ToDecimal(x, kExactDigits);
  }
  if (d.digits.size() > keep) {
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
      std::size_t k = keep;
      while (k > 0 && d.digits[k - 1] == '9') d.digits[--k] = '0';
      if (k == 0) {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
      } else {
        ++d.digits[k - 1];
      }
    }
  }
  const int scale = d.exponent - static_cast<int>(d.digits.size()) + 1;
  std::string text = (d.negative ? "-" : "") + d.digits + "e" + std::to_string(scale);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value)) return x;
  return value;
}

}  // namespace bromwich
