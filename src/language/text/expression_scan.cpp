/*
 * Finds characters and words at parenthesis depth zero by walking the text from left to right and
 * jumping over each group in one step. Both finders hand a "(" to SkipGroup and resume at the
 * index it returns; maxDepth is only ever raised, so it can gather the deepest nesting over
 * several calls.
 */
#include "language/text/expression_scan.h"

namespace bromwich {

namespace {

// From the "(" at `open`, the position after its matching ")", or npos when it is never closed.
std::size_t SkipGroup(TextView text, std::size_t open, int& maxDepth) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == U'(') {
      if (++depth > maxDepth) maxDepth = depth;
    } else if (text[i] == U')') {
      if (--depth == 0) return i + 1;
    }
  }
  return TextView::npos;
}

// Needs at + word.size() ≤ text.size(), which FindWord keeps by stopping at last.
bool MatchesAt(TextView text, std::size_t at, TextView word) {
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (FoldCase(text[at + k]) != FoldCase(word[k])) return false;
  }
  return true;
}

}  // namespace

ScanHit FindOperatorChar(TextView text, std::size_t from, TextView set, int& maxDepth) {
  std::size_t i = from;
  while (i < text.size()) {
    const char32_t c = text[i];
    if (c == U'(') {
      i = SkipGroup(text, i, maxDepth);
      if (i == TextView::npos) return {ScanResult::Unbalanced, 0};
      continue;
    }
    // SkipGroup consumes the ")" of each group, so one met here has no partner.
    if (c == U')') return {ScanResult::Unbalanced, 0};
    if (set.find(c) != TextView::npos) return {ScanResult::Found, i};
    ++i;
  }
  return {ScanResult::NotFound, 0};
}

ScanHit FindWord(TextView text, TextView word, int& maxDepth) {
  if (word.empty() || text.size() < word.size()) return {ScanResult::NotFound, 0};
  // The size test above keeps this unsigned difference from wrapping: 5 characters and a word of 2
  // give 3.
  const std::size_t last = text.size() - word.size();
  std::size_t i = 0;
  while (i <= last) {
    if (text[i] == U'(') {
      i = SkipGroup(text, i, maxDepth);
      if (i == TextView::npos) return {ScanResult::Unbalanced, 0};
      continue;
    }
    if (MatchesAt(text, i, word)) return {ScanResult::Found, i};
    ++i;
  }
  return {ScanResult::NotFound, 0};
}

int MaxParenthesisDepth(TextView text) {
  int depth = 0, deepest = 0;
  for (char32_t c : text) {
    if (c == U'(') {
      if (++depth > deepest) deepest = depth;
    } else if (c == U')' && depth > 0) {
      // Depth never drops below zero, so ")((" still gives 2.
      --depth;
    }
  }
  return deepest;
}

}  // namespace bromwich
