/*
 * Turns a field into a double by collecting its runs of digits and rebuilding them as a plain
 * ASCII number for std::from_chars. The field " -1.5D-3 x" loses its blanks, gives the runs 1, 5
 * and 3, and is converted as 1.5e-3. The sign is kept apart and applied to the result.
 */
#include "import/core/field_number.h"

#include <charconv>
#include <string>

namespace bromwich {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Appends the digits at text[pos …] to out and advances pos.
void TakeDigits(const Text& text, std::size_t& pos, std::string& out) {
  while (pos < text.size() && IsDigit(text[pos])) out.push_back(static_cast<char>(text[pos++]));
}

}  // namespace

std::optional<double> ReadFieldNumber(TextView field, bool* found) {
  Text text;
  for (char32_t c : field) {
    if (c != U' ' && c != U'\t' && c != U'\n' && c != U'\r') text.push_back(c);
  }
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == U'+' || text[pos] == U'-')) negative = text[pos++] == U'-';
  std::string integer, fraction, exponent;
  TakeDigits(text, pos, integer);
  if (pos < text.size() && text[pos] == U'.') TakeDigits(text, ++pos, fraction);
  const bool number = !integer.empty() || !fraction.empty();
  if (found != nullptr) *found = number;
  if (!number) return 0.0;
  bool negativeExponent = false;
  // An exponent letter without digits adds nothing: 2E+ leaves exponent empty and reads 2.
  if (pos < text.size() && (FoldCase(text[pos]) == U'e' || FoldCase(text[pos]) == U'd')) {
    std::size_t p = pos + 1;
    if (p < text.size() && (text[p] == U'+' || text[p] == U'-'))
      negativeExponent = text[p++] == U'-';
    TakeDigits(text, p, exponent);
  }
  std::string ascii = (integer.empty() ? "0" : integer) + "." + (fraction.empty() ? "0" : fraction);
  if (!exponent.empty()) ascii += (negativeExponent ? "e-" : "e+") + exponent;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports underflow and overflow alike: tell them apart by the magnitude.
    const bool zeroMantissa = ascii.find_first_not_of("0.") == ascii.find('e');
    // zeroMantissa holds when both searches meet at the e, for 0.0e+999 at index 3; the value is
    // then 0 whatever the exponent.
    if (negativeExponent || zeroMantissa) return negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace bromwich
