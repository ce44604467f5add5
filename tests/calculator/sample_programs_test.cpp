#include "calculator/core/sample_programs.h"

#include <gtest/gtest.h>

namespace bromwich {
namespace {

TEST(SamplePrograms, MenuOrderKeysAndCaptions) {
  const auto& samples = BuiltInSamples();
  ASSERT_EQ(samples.size(), 11u);
  const char* keys[] = {"inv0", "inv1", "inv2", "inv3", "s0", "s1", "s2", "s3", "s4", "s5", "s6"};
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(samples[i].key, keys[i]);
  EXPECT_EQ(samples[0].caption, U"Ｈ(t－α)");
  EXPECT_EQ(samples[8].caption, U"Sample05 (行列計算 例） ");
  EXPECT_EQ(FindBuiltInSample("s3")->caption, U"Sample04 (Do Loop 例)");
  EXPECT_EQ(FindBuiltInSample("s7"), nullptr);
  for (const auto& s : samples) {
    EXPECT_TRUE(s.text.ends_with(U"\r\n")) << s.key;
    EXPECT_EQ(s.text.find(U'\n'), s.text.find(U"\r\n") + 1) << s.key;
  }
}

TEST(SamplePrograms, TextsOfTheSamples) {
  EXPECT_EQ(SampleInvText(0),
            U"'**********************************************\r\n"
            U"'ステップ関数 Y(t)=H(t-α)\r\n"
            U"'\u3000F(p)=exp(-α･p)/p\r\n"
            U"'**********************************************\r\n"
            U"α=1\r\nreturn exp(-α*p)/p\r\nend\r\n");
  EXPECT_NE(SampleInvText(2).find(U"Y(t)=Cos(2παt)\r\n'            p\r\n"), Text::npos);
  EXPECT_NE(SampleInvText(2).find(U"return p/(p^2+(2*π*α)^2)\r\nEnd\r\n"), Text::npos);
  EXPECT_NE(SampleInvText(1).find(U"'  y(p)=-----------------    \r\n"), Text::npos);
  EXPECT_EQ(SampleText(3),
            U"X=15\r\ny=0\r\ndo while X>10\r\n  i=0\r\n  do\r\n    i=i+1\r\n"
            U"    y = y + 100\r\n  loop until  i>10\r\n  X=X-2\r\nloop\r\nReturn y\r\nend\r\n");
  // Out of range falls back to index 0.
  EXPECT_EQ(SampleInvText(9), SampleInvText(0));
  EXPECT_EQ(SampleText(-1), SampleText(0));
  EXPECT_TRUE(SampleText(0).starts_with(U"Dim A(10,10)\r\nfor i=0 to 10\r\n"));
}

}  // namespace
}  // namespace bromwich
