/*
 * Splits a line into coloured spans in one pass from left to right, after setting the comment
 * aside. Words are looked up in lists prepared beforehand by BuildSyntaxWords, which folds, sorts
 * and thins out the reserved words. Both sides go through the same folding, and the lookup is a
 * binary search, so lists made in another way must be lower-case and sorted too. Names found in no
 * list get no span.
 */
#include "calculator/core/syntax_spans.h"

#include <algorithm>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/reserved_words.h"

namespace bromwich {

namespace {

// Only A to Z are folded; letters such as Greek ones keep their case.
Text Folded(TextView word) {
  Text folded(word);
  for (char32_t& c : folded) {
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
  }
  return folded;
}

// Splits at blanks, so a keyword of several words is stored as separate words and each is coloured
// wherever it stands. Repeated blanks add nothing.
void AddWords(std::vector<Text>& into, TextView text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t blank = std::min(text.find(U' ', at), text.size());
    if (blank > at) into.push_back(Folded(text.substr(at, blank - at)));
    at = blank + 1;
  }
}

// Everything beyond ASCII counts as part of a name, so π and Japanese names are read as words.
bool IsNameChar(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
         c == U'_' || c > 0x7f;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool Contains(const std::vector<Text>& words, const Text& word) {
  return std::binary_search(words.begin(), words.end(), word);
}

// A number: digits with at most one point, then an exponent (E or D, a sign, digits).
std::size_t NumberEnd(TextView line, std::size_t at) {
  std::size_t end = at;
  while (end < line.size() && (IsDigit(line[end]) || line[end] == U'.')) ++end;
  if (end < line.size() && (line[end] == U'E' || line[end] == U'e')) {
    std::size_t exponent = end + 1;
    if (exponent < line.size() && (line[exponent] == U'+' || line[exponent] == U'-')) ++exponent;
    // The exponent counts only if a digit follows. In "2else" the number ends after the 2, and
    // "else" is then read as a word.
    if (exponent < line.size() && IsDigit(line[exponent])) {
      end = exponent;
      while (end < line.size() && IsDigit(line[end])) ++end;
    }
  }
  return end;
}

}  // namespace

SyntaxWords BuildSyntaxWords() {
  // The words are copied out while this session lives, so the result does not depend on it.
  CalculatorSession tables;
  const ReservedWordTable& table = ReservedWords(tables.Context());
  SyntaxWords words;
  for (const StatementRow& row : table.Statements) AddWords(words.keywords, row.Keyword);
  // The words inside a statement that the tables do not list on their own.
  AddWords(words.keywords, U"to step then");
  for (const FunctionRow& row : table.Functions) AddWords(words.functions, row.Name);
  for (const FunctionRow& row : table.MatrixFunctions) AddWords(words.functions, row.Name);
  for (const ConstantRow& row : table.Constants) AddWords(words.constants, row.Name);
  for (std::vector<Text>* list : {&words.keywords, &words.functions, &words.constants}) {
    // Sorting must come first: unique removes only neighbours, and Contains searches by halves.
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  return words;
}

std::vector<SyntaxSpan> SyntaxSpans(TextView line, const SyntaxWords& words) {
  std::vector<SyntaxSpan> spans;
  const std::size_t comment = line.rfind(U'\'');
  // For "y=2 'two" the code ends at 4, giving a number at 2 of length 1 and a comment at 4 of
  // length 4.
  const std::size_t code = comment == TextView::npos ? line.size() : comment;
  for (std::size_t at = 0; at < code;) {
    const char32_t c = line[at];
    // A point starts a number only before a digit, as in .5; otherwise it is skipped.
    if (IsDigit(c) || (c == U'.' && at + 1 < code && IsDigit(line[at + 1]))) {
      const std::size_t end = std::min(NumberEnd(line, at), code);
      spans.push_back({static_cast<int>(at), static_cast<int>(end - at), SyntaxKind::Number});
      at = end;
    } else if (IsNameChar(c)) {
      std::size_t end = at;
      while (end < code && IsNameChar(line[end])) ++end;
      const Text word = Folded(line.substr(at, end - at));
      const int start = static_cast<int>(at), length = static_cast<int>(end - at);
      // A word in several lists takes the first match: keyword, then function, then constant.
      if (Contains(words.keywords, word)) {
        spans.push_back({start, length, SyntaxKind::Keyword});
      } else if (Contains(words.functions, word)) {
        spans.push_back({start, length, SyntaxKind::Function});
      } else if (Contains(words.constants, word)) {
        spans.push_back({start, length, SyntaxKind::Constant});
      }
      at = end;
    } else {
      ++at;
    }
  }
  if (comment != TextView::npos) {
    spans.push_back(
        {static_cast<int>(comment), static_cast<int>(line.size() - comment), SyntaxKind::Comment});
  }
  return spans;
}

}  // namespace bromwich
