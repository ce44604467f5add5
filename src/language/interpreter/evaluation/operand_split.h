#pragma once
// How an arithmetic level cuts its text into operands. The compiled form, the failure diagnosis
// and the tests' reference evaluation from the text use these cuts, so all see the same operands
// and fail at the same point: the operands before a failing cut are evaluated first, then the
// level fails (or throws).

#include <vector>

#include "language/text/text.h"

namespace bromwich {

struct Operand {
  char32_t op = 0;  // the operator before the operand; 0 for the first operand of a level
  TextView text;    // untrimmed, a view into the level's text
};

enum class SplitEnd {
  Complete,  // every operand was cut
  Fails,     // unbalanced parentheses (or no operator) after the operands cut so far
  TooDeep,   // parentheses nested deeper than kMaxParenthesisDepth after the operands so far
};

// The fault of a level that ends TooDeep.
[[noreturn]] void ThrowTooDeep();

// The "+"/"-" level of a trimmed, non-empty text: a "+" is taken in front when it begins with
// no sign.
SplitEnd SplitSumOperands(TextView text, std::vector<Operand>& operands);

// A level of left-associative operators from `set` ("*/" or "^") of a trimmed, non-empty text.
SplitEnd SplitLevelOperands(TextView text, TextView set, std::vector<Operand>& operands);

}  // namespace bromwich
