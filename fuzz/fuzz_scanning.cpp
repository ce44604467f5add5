// Fuzzes the text-scanning operations and the number-literal reader: nothing may crash or hang,
// and each operation keeps its invariants.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/complex_value.h"
#include "language/text/number_text.h"
#include "language/text/text_scan.h"

namespace {

using namespace bromwich;

// Aborts rather than asserts, so a broken invariant stops the fuzzer even in builds where NDEBUG
// removes assert.
void Require(bool condition) {
  if (!condition) std::abort();
}

// Counts parentheses only, and gives up at the first closing one without a partner: "a)(b" ends at
// depth 0 but is still unbalanced. An empty text is balanced.
bool Balanced(TextView text) {
  long depth = 0;
  for (const char32_t c : text) {
    if (c == U'(') ++depth;
    if (c == U')' && --depth < 0) return false;
  }
  return depth == 0;
}

// Folds one character to one character, so lengths and positions stay comparable with the unfolded
// text.
Text Folded(TextView text) {
  Text out;
  for (const char32_t c : text) out.push_back(FoldCase(c));
  return out;
}

Text WithoutBlanks(TextView text) {
  Text out;
  for (const char32_t c : text) {
    if (!IsBlank(c)) out.push_back(c);
  }
  return out;
}

// substr cuts the count down to the text's length, so a text shorter than the prefix compares
// unequal instead of throwing.
bool StartsWith(TextView text, TextView prefix) { return text.substr(0, prefix.size()) == prefix; }
bool EndsWith(TextView text, TextView suffix) {
  // The size test has to come first: without it the unsigned subtraction would wrap and substr
  // would throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Positions count from 1 and 0 means no hit. For "x(A" and "(a" a hit is p = 2, so the slice
// starts at index 1 and 1 + 2 <= 3 holds. Only hits are checked; a miss is accepted as it is.
void CheckFindText(TextView text, TextView pattern) {
  for (const int start : {1, 2, 5}) {
    const int p = FindText(start, text, pattern);
    if (p == 0 || pattern.empty()) continue;
    Require(p >= start && static_cast<std::size_t>(p - 1) + pattern.size() <= text.size());
    Require(Folded(text.substr(static_cast<std::size_t>(p - 1), pattern.size())) ==
            Folded(pattern));
  }
}

// The operator stays at the head of the rest: "a+b" splits into "a" and "+b", so joining both
// parts must give the input again without adding anything.
void CheckOperatorSplit(const Text& original) {
  Text text = original, left;
  const bool ok = SplitAtOperatorChar(text, U"+-", left);
  if (!ok) {
    // A failed split must leave its in-out argument untouched.
    Require(text == original);
    return;
  }
  Require(left + text == original);
  Require(text.empty() || text[0] == U'+' || text[0] == U'-');
}

// A found split: the original is left, blanks, the separator, blanks, the rest.
void CheckSplitParts(const Text& original, const Text& left, const Text& rest, TextView middle) {
  Require(StartsWith(original, left) && EndsWith(original, rest));
  // Prefix and suffix may each match and still overlap: "ab" starts with "ab" and ends with "b",
  // yet 2 + 1 > 2. This also keeps the subtraction below from wrapping.
  Require(left.size() + rest.size() <= original.size());
  const TextView between =
      TextView(original).substr(left.size(), original.size() - left.size() - rest.size());
  // For "a , b" with parts "a" and "b" the middle is " , ", which trims to ",". A separator that
  // is itself a blank trims to nothing, so then only blanks may lie between the parts.
  Require(Folded(Trim(between)) == Folded(Trim(middle)));
}

void CheckCharSplit(const Text& original, char32_t ch) {
  FoundState state;
  Text text = original;
  const Text left = SplitAtCharRaw(text, ch, state);
  switch (state) {
    case FoundState::Found:
      CheckSplitParts(original, left, text, Text(1, ch));
      break;
    case FoundState::NotFound:
      // Without a separator the whole input moves to the left part, less its trailing blanks.
      Require(left == TrimRight(original) && text.empty());
      break;
    case FoundState::Unbalanced:
      // Unbalanced may be reported only for an input that really is. The reverse is not required,
      // so an unbalanced input may also end in one of the other states.
      Require(left.empty() && text == original && !Balanced(original));
      break;
  }
}

void CheckWordSplit(const Text& original, TextView word, bool whole) {
  FoundState state;
  Text text = original;
  const Text left = SplitAtWordRaw(text, word, whole, state);
  if (state == FoundState::Found) CheckSplitParts(original, left, text, word);
  if (state == FoundState::Unbalanced) Require(text == original && !Balanced(original));
}

void CheckList(const Text& original, char32_t sep) {
  Text text = original;
  std::vector<Text> items;
  const bool ok = SplitList(text, sep, items);
  // Balanced input has to split. Unbalanced input may do either, and after a failure nothing more
  // is checked.
  if (Balanced(original)) Require(ok);
  if (!ok) return;
  Require(text.empty());
  Text joined;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0) joined.push_back(sep);
    joined += items[k];
  }
  const Text input = Folded(WithoutBlanks(original));
  const Text output = Folded(WithoutBlanks(joined));
  if (IsBlank(sep)) {
    // With a blank as separator the joined separators vanish along with the other blanks, so both
    // sides must agree exactly.
    Require(output == input);
  } else {
    // One trailing separator may be lost: "a,b," can give the items "a" and "b", which join to
    // "a,b". Folding matters for the separator x, since "aXb" is rejoined as "axb".
    Require(output == input || output + Text(1, FoldCase(sep)) == input);
  }
}

void CheckStrip(const Text& original) {
  Text text = original;
  const bool ok = StripParentheses(text);
  // Success and balance must agree in both directions, unlike in the split checks.
  Require(ok == Balanced(original));
  if (!ok) {
    Require(text == original);
    return;
  }
  Require(original.find(text) != Text::npos);
  Text again = text;
  // Stripping must finish in one call: "((a))" may not stop at "(a)", because a second call has to
  // change nothing.
  Require(StripParentheses(again) && again == text);
}

void CheckLiteral(const Text& text) {
  const auto value = ReadComplexLiteral(Trim(text));
  if (!value) return;
  Require(std::isfinite(value->re) && std::isfinite(value->im));
  // A single literal is real or imaginary, so at least one part is exactly zero.
  Require(value->re == 0.0 || value->im == 0.0);
  Require(!ComplexToText(*value, false).empty());
  Require(!ComplexToText(*value, true).empty());
}

void CheckNamesAndLists(const Text& original) {
  // Built on the first input and reused for all later ones, so its state carries over between
  // inputs.
  static CalculatorSession session;
  InterpreterContext& context = session.Context();
  Text text = original, name, keyword;
  std::vector<Text> items;
  for (const bool allowEmpty : {false, true}) {
    // Restored before each parse, so both settings of allowEmpty see the same input.
    text = original;
    if (ParseNameArgs(text, allowEmpty, name, items) && !allowEmpty) {
      for (const auto& item : items) Require(!item.empty());
    }
  }
  SplitListNonEmpty(original, U',', false, items);
  text = original;
  SplitKeywordList(text, keyword, true, items);
  IsReservedName(context, original);
  LookupConstant(context, original);
  text = original;
  const int row = FindBuiltinFunction(context, text);
  // A miss leaves the text alone; a hit leaves it starting at the opening parenthesis.
  Require(row == -1 ? text == original : (!text.empty() && text[0] == U'('));
  FindMatrixFunction(context, original);
  // Positions before the start and past the end are included on purpose; the results are ignored,
  // as the calls only have to return.
  for (const int pos : {-1, 0, 1, 2, static_cast<int>(original.size()), 1000}) {
    IsWordBoundary(original, pos, BoundarySide::Before);
    IsWordBoundary(original, pos, BoundarySide::After);
  }
}

// The first eight bytes as a double: its general text reads back to 15 digits, and rounding
// to 6 digits stays within half a unit of the sixth digit (subnormals aside).
void CheckNumberText(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return;
  double x;
  // Copied bytewise because the input need not be aligned for a double.
  std::memcpy(&x, data, sizeof x);
  if (!std::isfinite(x)) return;
  const Text text = GeneralNumberText(x);
  const auto back = ReadRealNumber(text);
  if (back) {
    // Rounding to 15 digits is off by at most 5e-15 of the value, so 1e-14 leaves a factor of two.
    // For zero the bound is 0 and the text must read back exactly.
    Require(std::fabs(*back - x) <= 1e-14 * std::fabs(x));
  } else {
    Require(std::fabs(x) > 1.7976931348623e308);  // the text rounds beyond the largest double
  }
  const double rounded = RoundToDigits(x, 6);
  // Half a unit of the sixth digit is largest relative to 1.00000, where it is 5e-6; the small
  // excess allows for floating-point error.
  if (std::fabs(x) > 1e-300) Require(std::fabs(rounded - x) <= 5.000001e-6 * std::fabs(x));
  Require(!ComplexToText({x, x}, true).empty());
}

}  // namespace

// The same bytes are used twice: decoded as text for the scanning checks, and raw for the double
// in CheckNumberText.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Text text = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckFindText(text, U"(a");
  CheckFindText(text, U" AND ");
  // The input's own second half is a pattern that is sure to occur in it, so hits are exercised on
  // arbitrary text.
  if (!text.empty()) CheckFindText(text, text.substr(text.size() / 2));
  CheckOperatorSplit(text);
  // Parentheses, a blank and a letter serve as separators too, to reach the cases where the
  // separator clashes with nesting, trimming or case folding.
  for (const char32_t ch : {U',', U'(', U')', U' ', U'=', U'x'}) {
    CheckCharSplit(text, ch);
    CheckList(text, ch);
  }
  CheckWordSplit(text, U" And ", false);
  CheckWordSplit(text, U"To", true);
  CheckWordSplit(text, U"(", false);
  CheckWordSplit(text, U"Then", true);
  CheckStrip(text);
  CheckLiteral(text);
  CheckNamesAndLists(text);
  CheckNumberText(data, size);
  return 0;
}
