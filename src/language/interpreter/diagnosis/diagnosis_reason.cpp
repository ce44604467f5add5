/*
 * Builds message text from the operands and suggestions of a reason.
 */
#include "language/interpreter/diagnosis/diagnosis_reason.h"

namespace bromwich {

Text FillOperands(TextView pattern, const std::vector<Text>& operands) {
  Text out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A single digit is read, so "{0}" to "{9}" are replaced while "{12}" is copied as it stands.
    // Two characters are skipped here and the third by the loop.
    if (pattern[i] == U'{' && i + 2 < pattern.size() && pattern[i + 1] >= U'0' &&
        pattern[i + 1] <= U'9' && pattern[i + 2] == U'}') {
      const auto k = static_cast<std::size_t>(pattern[i + 1] - U'0');
      if (k < operands.size()) out += operands[k];
      i += 2;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

Text JoinAlternatives(const std::vector<Text>& alternatives, TextView separator) {
  Text out;
  for (const Text& a : alternatives) {
    if (!out.empty()) out += separator;
    out += a;
  }
  return out;
}

}  // namespace bromwich
