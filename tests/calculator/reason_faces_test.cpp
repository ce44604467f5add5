// Both faces word every kind of reason and warning, each with the same operands.

#include <gtest/gtest.h>

#include "calculator/core/reason_english.h"
#include "calculator/core/reason_japanese.h"

namespace bromwich::test {
namespace {

TEST(ReasonFaces, EveryKindIsWordedInBothLanguagesWithTheSameOperands) {
  // The unusual quotes and distinct letters keep an operand from matching ordinary wording by
  // chance, so finding one means it was filled in.
  const std::vector<Text> operands{U"«a»", U"«b»", U"«c»", U"«d»"};
  // Counting up to kLastReasonKind brings a newly added kind into the test by itself, provided
  // that the constant is moved along with the enumeration.
  for (int k = 1; k <= static_cast<int>(kLastReasonKind); ++k) {
    DiagnosisReason reason;
    reason.kind = static_cast<ReasonKind>(k);
    reason.operands = operands;
    const Text english = EnglishReason(reason);
    const Text japanese = JapaneseReason(reason);
    ASSERT_FALSE(english.empty()) << k;
    ASSERT_FALSE(japanese.empty()) << k;
    // A brace left over would be a placeholder that was not filled.
    EXPECT_EQ(japanese.find(U'{'), Text::npos) << k;
    for (const Text& operand : operands) {
      // A kind need not use all four operands, but if one language shows an operand the other has
      // to show it too.
      EXPECT_EQ(english.find(operand) == Text::npos, japanese.find(operand) == Text::npos)
          << k << ": " << ToUtf8(english) << " / " << ToUtf8(japanese);
    }
  }
  EXPECT_TRUE(EnglishReason({}).empty());
  EXPECT_TRUE(JapaneseReason({}).empty());
}

TEST(ReasonFaces, SuggestionsAndWarnings) {
  DiagnosisReason reason(ReasonKind::UnknownName, {U"pi"});
  reason.suggestion = {U"π", U"Pai"};
  EXPECT_EQ(ToUtf8(EnglishReason(reason)),
            "unknown name 'pi' (no constant, memory or Function page of that name); did you mean "
            "π or Pai?");
  EXPECT_EQ(
      ToUtf8(JapaneseReason(reason)),
      "名前「pi」がありません（その名前の定数、メモリ、Function ページはありません）。π または "
      "Pai のことですか？");
  const ReadingWarning header{4, ReadingWarningKind::NoFunctionHeader, U"Return 2"};
  EXPECT_EQ(ToUtf8(JapaneseWarning(header)),
            "5行目：「Return 2」は閉じの行の後にありますが Function の見出しではありません。"
            "Function ページの見出しとして読まれ、実行されません");
  const ReadingWarning end{1, ReadingWarningKind::EndFunctionClosesMain, {}};
  // Searching backwards from position 0 can match at the start alone, so this tests the beginning
  // of the message without fixing the rest.
  EXPECT_EQ(ToUtf8(JapaneseWarning(end)).rfind("2行目：End Function", 0), 0u);
}

}  // namespace
}  // namespace bromwich::test
