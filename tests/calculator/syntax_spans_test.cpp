// What the editor colours: reserved words by kind ignoring case, numbers, the comment from the
// last apostrophe on; variables and operators stay plain.
#include "calculator/core/syntax_spans.h"

#include <gtest/gtest.h>

namespace bromwich {
namespace {

struct Expected {
  int start, length;
  SyntaxKind kind;
};

void ExpectSpans(TextView line, const std::vector<Expected>& expected) {
  static const SyntaxWords words = BuildSyntaxWords();
  const std::vector<SyntaxSpan> spans = SyntaxSpans(line, words);
  ASSERT_EQ(spans.size(), expected.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(spans[i].start, expected[i].start) << i;
    EXPECT_EQ(spans[i].length, expected[i].length) << i;
    EXPECT_EQ(spans[i].kind, expected[i].kind) << i;
  }
}

TEST(SyntaxSpans, WordsNumbersAndComments) {
  ExpectSpans(U"return exp(-α*p)/p", {{0, 6, SyntaxKind::Keyword}, {7, 3, SyntaxKind::Function}});
  ExpectSpans(U"FOR k = 1 To 2.5E-3", {{0, 3, SyntaxKind::Keyword},
                                       {8, 1, SyntaxKind::Number},
                                       {10, 2, SyntaxKind::Keyword},
                                       {13, 6, SyntaxKind::Number}});
  // The comment runs from the last apostrophe, as the analysis reads the line.
  ExpectSpans(U"x=π*a5 ' it's F(p)", {{2, 1, SyntaxKind::Constant}, {11, 7, SyntaxKind::Comment}});
  ExpectSpans(U"'ステップ関数", {{0, 7, SyntaxKind::Comment}});
  ExpectSpans(U"End Function", {{0, 3, SyntaxKind::Keyword}, {4, 8, SyntaxKind::Keyword}});
  ExpectSpans(U"InvMat(A)", {{0, 6, SyntaxKind::Function}});
  ExpectSpans(
      U"If k = 5 Then",
      {{0, 2, SyntaxKind::Keyword}, {7, 1, SyntaxKind::Number}, {9, 4, SyntaxKind::Keyword}});
  ExpectSpans(U"returned = .5", {{11, 2, SyntaxKind::Number}});
}

}  // namespace
}  // namespace bromwich
