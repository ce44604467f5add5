/*
 * Takes program text apart at characters and words that stand outside parentheses. When a split
 * meets "(", MatchingClose jumps to the closing ")", so a separator inside a group is passed over.
 * The split functions return or fill the left part and leave the rest in the caller's text, ready
 * for the next call; the list and argument parsers build on them. NotFound and Unbalanced stay
 * apart because the first hands over the whole text as the left part, while the second reports a
 * "(" that is never closed.
 */
#include "language/text/text_scan.h"

#include <cstddef>

namespace bromwich {

namespace {

constexpr std::size_t kNone = Text::npos;

bool SameChar(char32_t a, char32_t b) { return FoldCase(a) == FoldCase(b); }

// Position of the ")" that closes the "(" at `open`, counting depth iteratively; kNone if the
// text ends first.
std::size_t MatchingClose(TextView text, std::size_t open) {
  std::size_t depth = 1;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == U'(') {
      ++depth;
    } else if (text[i] == U')' && --depth == 0) {
      return i;
    }
  }
  return kNone;
}

// The first `ch` outside parentheses from `from` on; "(" itself is found at the first "(".
FoundState ScanForChar(TextView text, std::size_t from, char32_t ch, std::size_t& pos) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] != U'(') {
      if (SameChar(text[i], ch)) {
        pos = i;
        return FoundState::Found;
      }
      continue;
    }
    if (ch == U'(') {
      pos = i;
      return FoundState::Found;
    }
    // i lands on the closing ")" and the loop's increment steps past it.
    i = MatchingClose(text, i);
    if (i == kNone) return FoundState::Unbalanced;
  }
  return FoundState::NotFound;
}

// Does no bounds check: the caller must make sure that i + word.size() is within the text.
bool WordAt(TextView text, std::size_t i, TextView word) {
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (!SameChar(text[i + k], word[k])) return false;
  }
  return true;
}

bool IsBoundaryChar(char32_t c) { return c == U',' || c == U':' || IsBlank(c); }

// The raw split at [at, at + width): the part before it without trailing blanks is returned,
// text keeps the part after it without leading blanks.
Text CutAround(Text& text, std::size_t at, std::size_t width) {
  // The left part must be copied out before the erase shifts the characters it views.
  Text left(TrimmedRightView(TextView(text).substr(0, at)));
  text.erase(0, at + width);
  TrimLeftInPlace(text);
  return left;
}

// The raw split that found nothing: the whole text without trailing blanks, text empty. The
// buffer moves over.
Text TakeWhole(Text& text) {
  Text left;
  text.resize(TrimmedRightView(text).size());
  left.swap(text);
  return left;
}

}  // namespace

// Unlike the splits, this also searches inside parentheses. Empty text or a start past the end
// gives 0, even for an empty pattern.
int FindText(int start, TextView text, TextView pattern) {
  if (start < 1) start = 1;
  const auto from = static_cast<std::size_t>(start - 1);
  if (text.empty() || from >= text.size()) return 0;
  if (pattern.empty()) return start;
  // Tested as a difference, which can't wrap because from is below text.size().
  if (text.size() - from < pattern.size()) return 0;
  for (std::size_t i = from; i + pattern.size() <= text.size(); ++i) {
    if (WordAt(text, i, pattern)) return static_cast<int>(i + 1);
  }
  return 0;
}

// With the set "+", "a*(b+c)+d" gives left "a*(b+c)" and text "+d": the operator stays in text so
// that the caller can see which one it was. The set is matched exactly, without case folding.
bool SplitAtOperatorChar(Text& text, TextView set, Text& left) {
  // Already the right answer when no operator turns up. On failure left is this full copy and text
  // is unchanged.
  left = text;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t c = text[i];
    if (c == U'(') {
      i = MatchingClose(text, i);
      if (i == kNone) return false;
      ++i;
      continue;
    }
    if (c == U')') return false;
    if (set.find(c) != TextView::npos) {
      left = text.substr(0, i);
      text.erase(0, i);
      return true;
    }
    ++i;
  }
  text.clear();
  return true;
}

Text SplitAtCharRaw(Text& text, char32_t ch, FoundState& state) {
  std::size_t pos = 0;
  state = ScanForChar(text, 0, ch, pos);
  Text left;
  switch (state) {
    case FoundState::Found:
      if (ch == U'(') {
        left = text.substr(0, pos);
        text.erase(0, pos + 1);
      } else {
        left = CutAround(text, pos, 1);
      }
      break;
    case FoundState::NotFound:
      left = TakeWhole(text);
      break;
    // The returned left part is empty and text keeps everything.
    case FoundState::Unbalanced:
      break;
  }
  return left;
}

Text SplitAtChar(Text& text, char32_t ch, FoundState& state) {
  Text left = SplitAtCharRaw(text, ch, state);
  TrimInPlace(left);
  // Matters for "(", whose raw split trims nothing; for other characters CutAround has already
  // done it.
  if (state == FoundState::Found) TrimLeftInPlace(text);
  return left;
}

// pos is the 1-based position of the word's first character (Before) or last one (After), so the
// neighbours are at indexes pos - 2 and pos. The ends of the text count as boundaries, but
// parentheses don't.
bool IsWordBoundary(TextView text, int pos, BoundarySide side) {
  const auto length = static_cast<int>(text.size());
  if (side == BoundarySide::Before) {
    if (pos <= 1) return true;
    return pos - 1 <= length && IsBoundaryChar(text[static_cast<std::size_t>(pos - 2)]);
  }
  if (pos >= length) return true;
  return pos >= 0 && IsBoundaryChar(text[static_cast<std::size_t>(pos)]);
}

Text SplitAtWordRaw(Text& text, TextView word, bool wholeWord, FoundState& state) {
  state = FoundState::NotFound;
  // This early exit hands the text over untrimmed, unlike TakeWhole at the end.
  if (text.size() < word.size()) {
    Text left = text;
    text.clear();
    return left;
  }
  for (std::size_t i = 0; !word.empty() && i + word.size() <= text.size(); ++i) {
    const int position = static_cast<int>(i + 1);
    if (text[i] == U'(') {
      // Must come before the group is skipped, or a search for "(" itself would never succeed.
      if (word == U"(") return SplitAtCharRaw(text, U'(', state);
      i = MatchingClose(text, i);
      if (i == kNone) {
        state = FoundState::Unbalanced;
        return {};
      }
      continue;
    }
    // A cheap first-character test that spares most positions the boundary and word checks.
    if (!SameChar(text[i], word[0])) continue;
    if (wholeWord && !IsWordBoundary(text, position, BoundarySide::Before)) continue;
    if (!WordAt(text, i, word)) continue;
    const int last = position + static_cast<int>(word.size()) - 1;
    // A failed boundary only rejects this place; the search goes on to later occurrences.
    if (wholeWord && !IsWordBoundary(text, last, BoundarySide::After)) continue;
    state = FoundState::Found;
    return CutAround(text, i, word.size());
  }
  return TakeWhole(text);
}

Text SplitAtWord(Text& text, TextView word, bool wholeWord, FoundState& state) {
  Text left = SplitAtWordRaw(text, word, wholeWord, state);
  TrimInPlace(left);
  return left;
}

bool SplitList(Text& text, char32_t sep, std::vector<Text>& items) {
  items.clear();
  // Works on positions in place of repeated copies of the rest, with SplitAtChar's results.
  const TextView view(text);
  std::size_t start = 0;
  while (start < view.size()) {
    // Stays at the end when no separator is left, so the last item takes all the rest.
    std::size_t pos = view.size();
    const FoundState state = ScanForChar(view, start, sep, pos);
    if (state == FoundState::Unbalanced) {
      // The item that could not be read leaves an empty place: "a,(b" gives the items "a" and "",
      // with "(b" left in text.
      if (!IsBlank(sep)) items.emplace_back();
      text.erase(0, start);
      return false;
    }
    Text item = Trim(view.substr(start, pos - start));
    if (!IsBlank(sep) || !item.empty()) items.push_back(std::move(item));
    start = state == FoundState::Found ? pos + 1 : view.size();
    while (start < view.size() && IsBlank(view[start])) ++start;
  }
  text.clear();
  return true;
}

// True doesn't promise any items: "," without keepEmpty succeeds with an empty list.
bool SplitListNonEmpty(TextView text, char32_t sep, bool keepEmpty, std::vector<Text>& items) {
  items.clear();
  Text rest = Trim(text);
  if (rest.empty()) return false;
  std::vector<Text> all;
  if (!SplitList(rest, sep, all)) return false;
  for (auto& item : all) {
    if (keepEmpty || !item.empty()) items.push_back(std::move(item));
  }
  return true;
}

bool SplitKeywordList(Text& text, Text& keyword, bool keepEmpty, std::vector<Text>& items) {
  items.clear();
  std::size_t blank = 0;
  while (blank < text.size() && !IsBlank(text[blank])) ++blank;
  if (blank == text.size()) return false;
  // Width 0 cuts at the blank without consuming it; CutAround's trimming then removes the blanks
  // on both sides. From here on keyword and text are changed even if the list fails.
  keyword = CutAround(text, blank, 0);
  return SplitListNonEmpty(text, U',', keepEmpty, items);
}

bool StripParentheses(Text& text) {
  std::size_t depth = 0;
  for (const char32_t c : text) {
    if (c == U'(') {
      // A ")" with no open "(" returns before the wrapped depth could be used.
      ++depth;
    } else if (c == U')' && depth-- == 0) {
      return false;
    }
  }
  if (depth != 0) return false;
  if (text.empty() || text.front() != U'(') return true;
  // The ")" that closes each "(", so that nested pairs are stripped in one pass.
  std::vector<std::size_t> closeOf(text.size(), kNone);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'(') {
      open.push_back(i);
    } else if (text[i] == U')') {
      // The balance check above guarantees an open "(" here, so back() is valid.
      closeOf[open.back()] = i;
      open.pop_back();
    }
  }
  // Strip while the first "(" is closed by the last character; trim the inside each time.
  std::size_t begin = 0, end = text.size();
  // "((a) )" shrinks to "(a)" after trimming, then to "a". "(a)(b)" stays whole, since its first
  // "(" closes at index 2, not 5.
  while (begin < end && text[begin] == U'(' && closeOf[begin] == end - 1) {
    ++begin;
    --end;
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
  }
  if (begin != 0 || end != text.size()) text = text.substr(begin, end - begin);
  return true;
}

bool ParseNameArgs(Text& text, bool allowEmpty, Text& name, std::vector<Text>& args) {
  args.clear();
  FoundState state;
  name = SplitAtChar(text, U'(', state);
  if (state != FoundState::Found) return true;  // a bare name
  // SplitAtChar consumed the "("; with it back, StripParentheses can check the balance and remove
  // the pair that encloses the arguments.
  text.insert(text.begin(), U'(');
  const std::size_t written = text.size();
  if (!StripParentheses(text)) return false;
  // An unchanged length means that no enclosing pair was removed.
  if (text.size() == written) {
    // The first pair closes before the end, as in A(1)(2): the whole rest is one argument.
    args.push_back(text);
    return true;
  }
  if (text.empty() && allowEmpty) {
    args.emplace_back();
    return true;
  }
  std::vector<Text> items;
  // Without allowEmpty, "A()" arrives here with empty text and yields no items, hence no
  // arguments.
  if (!SplitList(text, U',', items)) return false;
  for (auto& item : items) {
    if (!StripParentheses(item)) return false;
    if (item.empty() && !allowEmpty) return false;
    args.push_back(std::move(item));
  }
  return true;
}

}  // namespace bromwich
