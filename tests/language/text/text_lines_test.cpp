/*
 * Runs line splitting, line-break rewriting and joining over small tables of texts, taking CR, LF
 * and CR LF as one break each.
 */
#include "language/text/text_lines.h"

#include <gtest/gtest.h>

namespace bromwich {
namespace {

TEST(TextLines, LineEndsOfEveryKind) {
  struct Case {
    std::u32string_view text;
    std::vector<Text> lines;
  };
  // A break closes a line rather than opening one, so a CR LF gives one line, while the second
  // break ending the last row closes an empty third line.
  const Case cases[] = {
      {U"", {}},
      {U"a", {U"a"}},
      {U"a\r\n", {U"a"}},
      {U"a\nb", {U"a", U"b"}},
      {U"x\r\n\r\ny\r\n", {U"x", U"", U"y"}},
      {U"x\ry\r\n\n", {U"x", U"y", U""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << ToUtf8(c.text);
}

TEST(TextLines, EveryLineBreakBecomesTheGivenOne) {
  struct Case {
    std::u32string_view text;
    std::u32string_view crLf;
    std::u32string_view lf;
  };
  // Only CR followed by LF pairs up, so LF CR in the last row counts as two breaks.
  const Case cases[] = {
      {U"", U"", U""},
      {U"a", U"a", U"a"},
      {U"a\r\n", U"a\r\n", U"a\n"},
      {U"\r\n", U"\r\n", U"\n"},
      {U"x\ry\n\r\nz", U"x\r\ny\r\n\r\nz", U"x\ny\n\nz"},
      {U"\n\r", U"\r\n\r\n", U"\n\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithLineBreaks(c.text, kCrLf), c.crLf) << ToUtf8(c.text);
    EXPECT_EQ(WithLineBreaks(c.text, U"\n"), c.lf) << ToUtf8(c.text);
  }
  EXPECT_EQ(JoinLines({U"a", U"", U"b"}, kCrLf), U"a\r\n\r\nb");
  EXPECT_EQ(JoinLines({}, kCrLf), U"");
}

}  // namespace
}  // namespace bromwich
