#include "language/text/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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

__extension__ typedef unsigned __int128 Wide;

// 10^0 … 10^22, each exact as a double.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL,
                                          10000000000000000000ULL};

// |x| · 10^s as a whole number and the rest below it, exactly: |x| = m · 2^-shift.
struct Scaled {
  std::uint64_t whole;
  bool aboveHalf, half;
};
Scaled ScaleExactly(std::uint64_t m, int shift, int s) {
  Wide product = static_cast<Wide>(m) * kPowersOfTen[s < 19 ? s : 19];
  if (s > 19) product *= kPowersOfTen[s - 19];
  const Wide rest = product & ((static_cast<Wide>(1) << shift) - 1);
  const Wide halfway = static_cast<Wide>(1) << (shift - 1);
  return {static_cast<std::uint64_t>(product >> shift), rest > halfway, rest == halfway};
}

// x (finite, non-zero) rounded to 15 significant digits (halves to even) and read back, as the
// text of to_chars and from_chars would give it, for 1E-08 <= |x| < 1E+15: the fifteen digits M
// are |x| · 10^s rounded (s = 14 - the decimal exponent, 0 … 22), worked out in whole numbers,
// and M / 10^s is one correctly rounded division of two exact doubles. Elsewhere nothing.
std::optional<double> FifteenDigitsInRange(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0) return std::nullopt;  // subnormal
  const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int power2 = biased - 1075;  // |x| = m · 2^power2
  if (power2 >= 0 || power2 < -100) return std::nullopt;
  const int binaryExponent = power2 + 52;
  // floor(binaryExponent · log10 2): the decimal exponent or one below it.
  const int estimate = (binaryExponent * 78913) >> 18;
  int s = 14 - estimate;
  if (s < 0 || s > 22) return std::nullopt;
  Scaled scaled = ScaleExactly(m, -power2, s);
  if (scaled.whole >= kPowersOfTen[15]) {
    if (--s < 0) return std::nullopt;
    scaled = ScaleExactly(m, -power2, s);
  }
  if (scaled.whole < kPowersOfTen[14] || scaled.whole >= kPowersOfTen[15]) return std::nullopt;
  std::uint64_t digits = scaled.whole;
  if (scaled.aboveHalf || (scaled.half && (digits & 1) != 0)) ++digits;
  const double value = static_cast<double>(digits) / kExactPowers[s];
  return x < 0 ? -value : value;
}

}  // namespace

Text GeneralNumberText(double x) { return FromUtf8(GeneralText(x)); }

// GeneralText writes the fifteen digits of ToDecimal in another layout, which reads back alike.
double GeneralNumberValue(double x) {
  if (std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();  // "NaN"
  if (std::isinf(x)) return x;
  if (x == 0.0) return 0.0;  // "0", also for −0
  if (const auto rounded = FifteenDigitsInRange(x)) return *rounded;
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
  double value = x;
  std::from_chars(buffer, written.ptr, value);
  return value;
}
std::string GeneralNumberUtf8(double x) { return GeneralText(x); }

Text DecimalText(long long n) {
  char32_t digits[24];
  std::size_t first = sizeof digits / sizeof digits[0];
  // Counted as the negative of n, so the most negative number has a magnitude too.
  long long rest = n < 0 ? n : -n;
  do {
    digits[--first] = static_cast<char32_t>(U'0' - rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (n < 0) digits[--first] = U'-';
  return Text(digits + first, digits + sizeof digits / sizeof digits[0]);
}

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
