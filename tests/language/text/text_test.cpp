/*
 * Covers conversion from and to UTF-8, trimming and case-insensitive comparison.
 */
#include "language/text/text.h"

#include <gtest/gtest.h>

namespace bromwich {
namespace {

TEST(Text, Utf8RoundTripCountsCodePoints) {
  const std::string source = "固定端モーメント ξ φj 2π";
  const Text t = FromUtf8(source);
  // Eight characters, then ξ, φj and 2π with three blanks between: 8+1+2+2+3 = 16, far fewer than
  // the bytes.
  EXPECT_EQ(t.size(), 16u);
  EXPECT_EQ(ToUtf8(t), source);
}

TEST(Text, InvalidUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string bytes;
    Text expected;
  };
  // Each undecodable byte yields one replacement character, so the three-byte surrogate gives
  // three. The first literal is split because b would otherwise extend the hex escape.
  const Case cases[] = {
      {"a\xff"
       "b",
       U"a\uFFFDb"},
      {"\xe3\x81", U"\uFFFD\uFFFD"},            // truncated sequence
      {"\xc0\xaf", U"\uFFFD\uFFFD"},            // overlong
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.bytes), c.expected) << c.bytes;
}

TEST(Text, TrimAndFold) {
  EXPECT_EQ(Trim(U" \tab c \t"), U"ab c");
  EXPECT_TRUE(EqualsIgnoreCase(U"Imidate", U"IMIDATE"));
  EXPECT_TRUE(EqualsIgnoreCase(U"ＡＢ", U"ａｂ"));
  // Folding covers case, not width: a full-width letter matches its full-width counterpart only.
  EXPECT_FALSE(EqualsIgnoreCase(U"Ａ", U"A"));
  EXPECT_FALSE(EqualsIgnoreCase(U"ab", U"abc"));
}

}  // namespace
}  // namespace bromwich
