/*
 * Pins down the scanning helpers that cut program text into names, operands, keywords and list
 * items. Most work in place: the text passed in is shortened to what remains, and the piece cut
 * off comes back as a result or through a reference. Separators inside parentheses do not count,
 * and a parenthesis left open is reported rather than guessed at. The later tests cover list and
 * argument parsing, whose expected results follow the same nesting rules, and the last one repeats
 * the main calls on very long input.
 */
#include "language/text/text_scan.h"

#include <gtest/gtest.h>

namespace bromwich {
namespace {

using Items = std::vector<Text>;

TEST(FindText, PositionsIgnoringCase) {
  // Positions count from 1 and 0 means not found: the blank before And is the second character, so
  // the answer is 2.
  EXPECT_EQ(FindText(1, U"x And y", U" and "), 2);
  EXPECT_EQ(FindText(3, U"abcabc", U"ABC"), 4);
  EXPECT_EQ(FindText(5, U"abcabc", U"ABC"), 0);
  EXPECT_EQ(FindText(1, U"ab", U"abc"), 0);
  EXPECT_EQ(FindText(1, U"", U"a"), 0);
  // A start beyond the end is a plain miss, whereas an empty search text, below, matches at the
  // start position itself.
  EXPECT_EQ(FindText(9, U"abc", U"a"), 0);
  EXPECT_EQ(FindText(2, U"固定端モーメント", U"端モ"), 3);  // counts characters
  EXPECT_EQ(FindText(1, U"ΞΣ", U"ξσ"), 1);
  EXPECT_EQ(FindText(2, U"abc", U""), 2);
}

struct OperatorCase {
  Text text;
  bool ok;
  Text left;
  Text rest;
};

TEST(SplitAtOperatorChar, SplitsOutsideParentheses) {
  // The operator stays at the head of the rest, so a-b+c leaves -b+c and the sign is kept for the
  // next step. With no operator outside parentheses the whole text becomes the left part. On
  // failure both left and text hold the full input. The scan stops at the first operator it
  // accepts, so a+(b succeeds although its parenthesis never closes.
  const OperatorCase cases[] = {
      {U"a+b", true, U"a", U"+b"},
      {U"a-b+c", true, U"a", U"-b+c"},
      {U"+b", true, U"", U"+b"},
      {U"(a+b)*c", true, U"(a+b)*c", U""},
      {U"(a)(b)", true, U"(a)(b)", U""},
      {U"(a)+b", true, U"(a)", U"+b"},
      {U"f(x-1)-2", true, U"f(x-1)", U"-2"},
      {U"ξ+φj", true, U"ξ", U"+φj"},
      {U"", true, U"", U""},
      {U"a)", false, U"a)", U"a)"},
      {U"(a", false, U"(a", U"(a"},
      {U"a+(b", true, U"a", U"+(b"},
      {U"(b+", false, U"(b+", U"(b+"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    Text text = c.text, left;
    EXPECT_EQ(SplitAtOperatorChar(text, U"+-", left), c.ok);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(text, c.rest);
  }
}

struct SplitCase {
  Text text;
  char32_t ch;
  FoundState state;
  Text left;
  Text rest;
};

TEST(SplitAtChar, ThreeStatesRawAndTrimmed) {
  // The separator itself is dropped. Around a comma the blanks next to it go too, while around an
  // opening parenthesis they stay, as the A ( 1 ) row shows. An unbalanced text is left untouched
  // with an empty left part, but a stray closing parenthesis does not prevent a later match.
  const SplitCase raw[] = {
      {U" a , b ", U',', FoundState::Found, U" a", U"b "},
      {U"f(a,b), c", U',', FoundState::Found, U"f(a,b)", U"c"},
      {U"a b ", U',', FoundState::NotFound, U"a b", U""},
      {U"x = f(1,", U',', FoundState::Unbalanced, U"", U"x = f(1,"},
      {U" A ( 1 )", U'(', FoundState::Found, U" A ", U" 1 )"},
      {U"a)b,c", U',', FoundState::Found, U"a)b", U"c"},
      {U"aXb", U'x', FoundState::Found, U"a", U"b"},  // ignoring case
  };
  for (const auto& c : raw) {
    SCOPED_TRACE(ToUtf8(c.text));
    FoundState state = FoundState::NotFound;
    Text text = c.text;
    EXPECT_EQ(SplitAtCharRaw(text, c.ch, state), c.left);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(text, c.rest);
  }
  // The trimming variant also strips the left piece and the start of the rest, but not the end of
  // the rest: b keeps its trailing blank.
  FoundState state = FoundState::NotFound;
  Text text = U" A ( 1 )";
  EXPECT_EQ(SplitAtChar(text, U'(', state), U"A");
  EXPECT_EQ(text, U"1 )");
  text = U" a , b ";
  EXPECT_EQ(SplitAtChar(text, U',', state), U"a");
  EXPECT_EQ(text, U"b ");
}

TEST(SplitAtWord, WholeWordsOutsideParentheses) {
  struct Case {
    Text text;
    Text word;
    bool whole;
    FoundState state;
    Text left;
    Text rest;
  };
  // With the whole flag set, a match needs a boundary on both sides, so the To that begins Total
  // or Toa is passed over and the later one is taken. Without the flag the blanks in the search
  // text do that work. A parenthesis can itself be the search text: it is matched before it opens
  // a level.
  const Case cases[] = {
      {U"x And y", U" And ", false, FoundState::Found, U"x", U"y"},
      {U"(x And y)", U" And ", false, FoundState::NotFound, U"(x And y)", U""},
      {U"x AND y", U" and ", false, FoundState::Found, U"x", U"y"},
      {U"i = 1 To 10", U"To", true, FoundState::Found, U"i = 1", U"10"},
      {U"Total = 1 to 10", U"to", true, FoundState::Found, U"Total = 1", U"10"},
      {U"i=Toa To b", U"To", true, FoundState::Found, U"i=Toa", U"b"},
      {U"i=1,To:b", U"To", true, FoundState::Found, U"i=1,", U":b"},
      {U"To", U"To", true, FoundState::Found, U"", U""},
      {U"xTo", U"To", true, FoundState::NotFound, U"xTo", U""},
      {U"x", U"To", true, FoundState::NotFound, U"x", U""},
      {U"f(a To b", U"To", true, FoundState::Unbalanced, U"", U"f(a To b"},
      {U"a (b) c", U"(", false, FoundState::Found, U"a", U"b) c"},
      {U"正解 Then 1", U"Then", true, FoundState::Found, U"正解", U"1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    // Starting from Found means the NotFound and Unbalanced rows pass only if the call really
    // writes the state.
    FoundState state = FoundState::Found;
    Text text = c.text;
    EXPECT_EQ(SplitAtWord(text, c.word, c.whole, state), c.left);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(text, c.rest);
  }
}

// The position counts from 1 and names the first character of the word for Before and the last for
// After. In a To, position 3 is the T, so the blank at 2 is examined.
TEST(IsWordBoundary, EdgesBlanksCommasAndColons) {
  EXPECT_TRUE(IsWordBoundary(U"To x", 1, BoundarySide::Before));
  EXPECT_TRUE(IsWordBoundary(U"a To", 3, BoundarySide::Before));
  EXPECT_TRUE(IsWordBoundary(U"a,To", 3, BoundarySide::Before));
  EXPECT_TRUE(IsWordBoundary(U"a:To", 3, BoundarySide::Before));
  EXPECT_FALSE(IsWordBoundary(U"aTo", 2, BoundarySide::Before));
  EXPECT_TRUE(IsWordBoundary(U"To", 2, BoundarySide::After));
  EXPECT_TRUE(IsWordBoundary(U"To\tx", 2, BoundarySide::After));
  EXPECT_FALSE(IsWordBoundary(U"Tox", 2, BoundarySide::After));
  // Out-of-range positions never read outside the text.
  EXPECT_TRUE(IsWordBoundary(U"", 0, BoundarySide::Before));
  EXPECT_TRUE(IsWordBoundary(U"ab", 9, BoundarySide::After));
  EXPECT_FALSE(IsWordBoundary(U"ab", 9, BoundarySide::Before));
}

TEST(SplitList, ItemsAndEmptyItems) {
  struct Case {
    Text text;
    char32_t sep;
    bool ok;
    Items items;
  };
  // A trailing separator adds no item, but a leading or doubled comma adds an empty one. With a
  // blank as separator, runs of blanks count once and leading ones are skipped. A failed split
  // keeps what it had collected: a,f(1 leaves a and an empty item.
  const Case cases[] = {
      {U"a, b ,c", U',', true, {U"a", U"b", U"c"}},
      {U"a,", U',', true, {U"a"}},
      {U",a", U',', true, {U"", U"a"}},
      {U"a,,b", U',', true, {U"a", U"", U"b"}},
      {U"f(1,2),g(3)", U',', true, {U"f(1,2)", U"g(3)"}},
      {U"  ", U',', true, {U""}},
      {U"", U',', true, {}},
      {U"a  b ", U' ', true, {U"a", U"b"}},
      {U"  a", U' ', true, {U"a"}},
      {U"a,f(1", U',', false, {U"a", U""}},
      {U"ξ,正解,固定端モーメント", U',', true, {U"ξ", U"正解", U"固定端モーメント"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    Text text = c.text;
    Items items;
    EXPECT_EQ(SplitList(text, c.sep, items), c.ok);
    EXPECT_EQ(items, c.items);
    // A successful split has consumed the text completely; for a failed one the remainder is not
    // checked.
    if (c.ok) {
      EXPECT_TRUE(text.empty());
    }
  }
}

TEST(SplitListNonEmpty, KeepEmptyFlag) {
  Items items;
  // Blank text fails even when empty items are kept, so success means there was something to
  // split.
  EXPECT_FALSE(SplitListNonEmpty(U"  ", U',', true, items));
  EXPECT_FALSE(SplitListNonEmpty(U"a,(b", U',', true, items));
  EXPECT_TRUE(SplitListNonEmpty(U" a,,b ", U',', false, items));
  EXPECT_EQ(items, (Items{U"a", U"b"}));
  EXPECT_TRUE(SplitListNonEmpty(U" a,,b ", U',', true, items));
  EXPECT_EQ(items, (Items{U"a", U"", U"b"}));
}

TEST(SplitKeywordList, KeywordThenCommaList) {
  Text text = U"Dim  A(3), B ,C(2,2)", keyword;
  Items items;
  EXPECT_TRUE(SplitKeywordList(text, keyword, false, items));
  EXPECT_EQ(keyword, U"Dim");
  EXPECT_EQ(items, (Items{U"A(3)", U"B", U"C(2,2)"}));
  // A keyword with nothing after it is a failure, not an empty list.
  text = U"Global";
  EXPECT_FALSE(SplitKeywordList(text, keyword, false, items));
  text = U"Global   ";
  EXPECT_FALSE(SplitKeywordList(text, keyword, false, items));  // empty list
  text = U"Dim a,,b";
  EXPECT_TRUE(SplitKeywordList(text, keyword, true, items));
  EXPECT_EQ(items, (Items{U"a", U"", U"b"}));
}

TEST(StripParentheses, OuterPairsOnly) {
  struct Case {
    Text text;
    bool ok;
    Text result;
  };
  // A pair comes off only if it encloses the whole text, so (a)+(b) keeps its parentheses although
  // it starts and ends with one. Blanks inside a removed pair go with it, but blanks outside the
  // first pair protect it. An unbalanced text comes back unchanged.
  const Case cases[] = {
      {U"((a+b))", true, U"a+b"},
      {U"( ( a+b ) )", true, U"a+b"},
      {U"(a)+(b)", true, U"(a)+(b)"},
      {U"((a)+(b))", true, U"(a)+(b)"},
      {U")(", false, U")("},
      {U"(a))(", false, U"(a))("},
      {U"((a)", false, U"((a)"},
      {U" (a) ", true, U" (a) "},
      {U"()", true, U""},
      {U"", true, U""},
      {U"a", true, U"a"},
      {U"(ξ)", true, U"ξ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    Text text = c.text;
    EXPECT_EQ(StripParentheses(text), c.ok);
    EXPECT_EQ(text, c.result);
  }
}

TEST(ParseNameArgs, NameAndArgumentTexts) {
  struct Case {
    Text text;
    bool allowEmpty;
    bool ok;
    Text name;
    Items args;
  };
  // Each argument loses its own enclosing parentheses, so (2+3) arrives as 2+3. In A(1)(2) the
  // first parenthesis does not close at the end, and the whole tail becomes one argument. The flag
  // decides whether A() has no argument or one empty one, and whether a gap between commas is an
  // error. The name is delivered even on failure.
  const Case cases[] = {
      {U"A(1, 2)", false, true, U"A", {U"1", U"2"}},
      {U" A ", false, true, U"A", {}},
      {U"A()", false, true, U"A", {}},
      {U"A()", true, true, U"A", {U""}},
      {U"A(1,,2)", false, false, U"A", {}},
      {U"A(1,,2)", true, true, U"A", {U"1", U"", U"2"}},
      {U"A(1)(2)", false, true, U"A", {U"(1)(2)"}},
      {U"A((1),(2+3))", false, true, U"A", {U"1", U"2+3"}},
      {U"f(g(1,2), 3)", false, true, U"f", {U"g(1,2)", U"3"}},
      {U"A(1", false, false, U"A", {}},
      {U"A(", false, false, U"A", {}},
      {U"A(1))", false, false, U"A", {}},
      {U"固定端モーメント(ξ, φj)", false, true, U"固定端モーメント", {U"ξ", U"φj"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    Text text = c.text, name;
    Items args;
    EXPECT_EQ(ParseNameArgs(text, c.allowEmpty, name, args), c.ok);
    EXPECT_EQ(name, c.name);
    if (c.ok) {
      EXPECT_EQ(args, c.args);
    }
  }
}

TEST(Scanning, DeepAndUnbalancedTextsNeitherCrashNorHang) {
  // A hundred thousand levels would exhaust the stack if each took a recursive call, and
  // rescanning the text for each pair removed would take far too long.
  const Text opens(100000, U'(');
  const Text nested = opens + U"a" + Text(100000, U')');
  Text text = opens, left;
  EXPECT_FALSE(SplitAtOperatorChar(text, U"+-", left));
  FoundState state;
  text = opens;
  SplitAtChar(text, U',', state);
  EXPECT_EQ(state, FoundState::Unbalanced);
  text = opens;
  SplitAtWord(text, U" And ", false, state);
  EXPECT_EQ(state, FoundState::Unbalanced);
  text = opens;
  EXPECT_FALSE(StripParentheses(text));
  EXPECT_EQ(text, opens);
  text = nested;
  EXPECT_TRUE(StripParentheses(text));
  EXPECT_EQ(text, U"a");
  text = U"f" + nested;
  Text name;
  Items args;
  EXPECT_TRUE(ParseNameArgs(text, false, name, args));
  EXPECT_EQ(args, (Items{U"a"}));
  Text list;
  for (int i = 0; i < 20000; ++i) list += U"(x),";
  Items items;
  EXPECT_TRUE(SplitList(list, U',', items));
  // The list ends in a comma, which adds no item, so the count equals the number of repetitions.
  EXPECT_EQ(items.size(), 20000u);
}

}  // namespace
}  // namespace bromwich
