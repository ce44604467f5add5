#pragma once
// Position-based scans used by the evaluator. They find what SplitAtOperatorChar and
// SplitAtWord (without the whole-word test) find, but over a view and from a start position, so
// that an expression with many operators is scanned once instead of being copied at every
// operator.

#include <cstddef>

#include "language/text/text.h"

namespace bromwich {

enum class ScanResult { Found, NotFound, Unbalanced };

struct ScanHit {
  ScanResult result = ScanResult::NotFound;
  std::size_t position = 0;  // 0-based; valid when Found
};

// First character of `set` outside parentheses from `from` on. A ")" outside parentheses or an
// unclosed "(" is Unbalanced. maxDepth is raised to the deepest nesting passed over.
ScanHit FindOperatorChar(TextView text, std::size_t from, TextView set, int& maxDepth);

// First occurrence of `word` (ignoring case) outside parentheses; only start positions from
// which the whole word fits are tried, and a "(" there must be closed. maxDepth as above.
ScanHit FindWord(TextView text, TextView word, int& maxDepth);

// Deepest parenthesis nesting of the text; a ")" with nothing open is ignored.
int MaxParenthesisDepth(TextView text);

}  // namespace bromwich
