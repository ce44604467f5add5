#pragma once
// What the program editor colours in a line of the calculation language: the statement keywords,
// built-in and matrix function names and constants of the reserved-word tables (compared
// ignoring case), numbers, and the comment from the line's last apostrophe on (as the analysis
// reads it).

#include <vector>

#include "language/text/text.h"

namespace bromwich {

enum class SyntaxKind { Keyword, Function, Constant, Number, Comment };

struct SyntaxSpan {
  int start = 0;  // in characters of the line
  int length = 0;
  SyntaxKind kind = SyntaxKind::Keyword;
};

// The reserved words by kind, folded to one case.
struct SyntaxWords {
  std::vector<Text> keywords, functions, constants;
};

// From reserved-word tables built for the purpose (they are the same for every context).
SyntaxWords BuildSyntaxWords();

// The spans of `line`, in order, none overlapping.
std::vector<SyntaxSpan> SyntaxSpans(TextView line, const SyntaxWords& words);

}  // namespace bromwich
