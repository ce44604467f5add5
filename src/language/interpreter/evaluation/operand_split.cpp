/*
 * Cuts the text of one arithmetic level at its operators outside parentheses, producing views into
 * that text, so the text must outlive the operands. Both functions clear the caller's vector and
 * keep the operands cut before a failure.
 */
#include "language/interpreter/evaluation/operand_split.h"

#include "language/interpreter/evaluation/nesting_guard.h"
#include "language/text/expression_scan.h"
#include "language/text/fault.h"

namespace bromwich {

void ThrowTooDeep() {
  throw LanguageFault(FaultKind::NestingTooDeep, "parentheses nested too deep");
}

// "a-b*c" gives ('+', "a") and ('-', "b*c"). The text must not be empty, since its first character
// is read at once.
SplitEnd SplitSumOperands(TextView text, std::vector<Operand>& operands) {
  operands.clear();
  bool implicitPlus = text[0] != U'+' && text[0] != U'-';
  std::size_t pos = 0;
  int depth = 0;
  while (pos < text.size()) {
    char32_t op = U'+';
    if (implicitPlus) {
      implicitPlus = false;
    } else {
      op = text[pos++];
      if (op != U'+' && op != U'-') return SplitEnd::Fails;
    }
    const ScanHit hit = FindOperatorChar(text, pos, U"+-", depth);
    // Tested before the balance, so text that is both too deep and unbalanced ends as TooDeep.
    if (depth > kMaxParenthesisDepth) return SplitEnd::TooDeep;
    if (hit.result == ScanResult::Unbalanced) return SplitEnd::Fails;
    const std::size_t end = hit.result == ScanResult::Found ? hit.position : text.size();
    operands.push_back({op, text.substr(pos, end - pos)});
    pos = end;
  }
  return SplitEnd::Complete;
}

// Depth is not tested here, so the end is Complete or Fails. "a*b/c" gives (0, "a"), ('*', "b")
// and ('/', "c"): each operator found is carried to the next operand.
SplitEnd SplitLevelOperands(TextView text, TextView set, std::vector<Operand>& operands) {
  operands.clear();
  int depth = 0;
  std::size_t pos = 0;
  char32_t op = 0;
  for (;;) {
    const ScanHit hit = FindOperatorChar(text, pos, set, depth);
    if (hit.result == ScanResult::Unbalanced) return SplitEnd::Fails;
    const std::size_t end = hit.result == ScanResult::Found ? hit.position : text.size();
    operands.push_back({op, text.substr(pos, end - pos)});
    if (end >= text.size()) return SplitEnd::Complete;
    op = text[end];
    pos = end + 1;
  }
}

}  // namespace bromwich
