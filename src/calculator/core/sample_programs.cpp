/*
 * Builds the sample list once, on first use, and answers lookups by key or by index from it. The
 * order of the list carries meaning: the index lookups count on the Laplace samples filling the
 * first kLaplaceSampleCount places and the others following directly. A sample added or moved in
 * MakeSamples therefore needs the two counts in the header kept in step.
 */
#include "calculator/core/sample_programs.h"

#include "calculator/core/sample_texts.h"

namespace bromwich {

namespace {

std::vector<BuiltInSample> MakeSamples() {
  std::vector<BuiltInSample> samples;
  // The key is kept as a view, not copied, so it must be a string literal or something else that
  // lives as long as the list.
  auto add = [&](const char* key, std::u32string_view caption, Text text) {
    samples.push_back({key, Text(caption), std::move(text)});
  };
  // α is the delay: with α=1 the program returns exp(-p)/p, the transform of a step at t=1.
  add("inv0", U"Ｈ(t－α)",
      U"'**********************************************\r\n"
      U"'ステップ関数 Y(t)=H(t-α)\r\n"
      U"'\u3000F(p)=exp(-α･p)/p\r\n"
      U"'**********************************************\r\n"
      U"α=1\r\n"
      U"return exp(-α*p)/p\r\n"
      U"end\r\n");
  add("inv1", U"Sin(2παt)",
      U"'********************************************\r\n"
      U"'\u3000三角関数 Y(t)=Sin(2παt)\r\n"
      U"'            2πα\r\n"
      U"'  y(p)=-----------------    \r\n"
      U"'         p^2 + (2πα)^2\r\n"
      U"'********************************************\r\n"
      U"α=1\r\n"
      U"return 2*π*α/(p^2+(2*π*α)^2)\r\n"
      U"End\r\n");
  add("inv2", U"Cos(2παt)",
      U"'********************************************\r\n"
      U"'\u3000三角関数 Y(t)=Cos(2παt)\r\n"
      U"'            p\r\n"
      U"'  y(p)=-----------------    \r\n"
      U"'         p^2 + (2πα)^2\r\n"
      U"'********************************************\r\n"
      U"α=1\r\n"
      U"return p/(p^2+(2*π*α)^2)\r\n"
      U"End\r\n");
  add("inv3", U"Impact_Problems", ImpactProblemsSampleText());
  // The loops fill columns 2 to 9 only; the value returned, A(10,9), is set on their very last
  // pass.
  add("s0", U"Sample01 (For Next 例)",
      U"Dim A(10,10)\r\n"
      U"for i=0 to 10\r\n"
      U"    for j=2 to 9\r\n"
      U"        A(i,j)=CPX(i,j)\r\n"
      U"    next\r\n"
      U"next\r\n"
      U"Return A(10,10-1)\r\n"
      U"end\r\n");
  add("s1", U"Sample02 (If Then EndIf 例)", IfThenSampleText());
  // With a=50 none of the four conditions holds, so Case else returns 50.
  add("s2", U"Sample03 (Select Case 文例)",
      U"''***********************************\r\n"
      U"' Select Case 文\r\n"
      U"'***********************************\r\n"
      U"a=50\r\n"
      U"Select Case a\r\n"
      U"Case 1\r\n"
      U"  return 1\r\n"
      U"Case <10\r\n"
      U"  return 2\r\n"
      U"Case <20\r\n"
      U"  return 3\r\n"
      U"Case =>100\r\n"
      U"  return 4\r\n"
      U"Case else\r\n"
      U"  return 50\r\n"
      U"end select\r\n"
      U"end\r\n");
  // The outer loop runs for X = 15, 13 and 11. The inner one adds 100 eleven times on each pass,
  // until i is 11, so y ends at 3 * 1100 = 3300.
  add("s3", U"Sample04 (Do Loop 例)",
      U"X=15\r\n"
      U"y=0\r\n"
      U"do while X>10\r\n"
      U"  i=0\r\n"
      U"  do\r\n"
      U"    i=i+1\r\n"
      U"    y = y + 100\r\n"
      U"  loop until  i>10\r\n"
      U"  X=X-2\r\n"
      U"loop\r\n"
      U"Return y\r\n"
      U"end\r\n");
  add("s4", U"Sample05 (行列計算 例） ", MatrixSampleText());
  add("s5", U"Sample06 (引数の受け渡し 例)", ArgumentPassingSampleText());
  add("s6", U"Sample07（関数値の返り値）", ReturnValueSampleText());
  return samples;
}

}  // namespace

const std::vector<BuiltInSample>& BuiltInSamples() {
  // A function's static is initialised once, even with several threads calling, and the list is
  // constant afterwards, so pointers and references into it hold until the program ends.
  static const std::vector<BuiltInSample> samples = MakeSamples();
  return samples;
}

// Compares the key exactly, including case; the caller must test for null.
const BuiltInSample* FindBuiltInSample(std::string_view key) {
  for (const auto& s : BuiltInSamples()) {
    if (s.key == key) return &s;
  }
  return nullptr;
}

const Text& SampleInvText(int index) {
  if (index < 0 || index >= kLaplaceSampleCount) index = 0;
  return BuiltInSamples()[static_cast<std::size_t>(index)].text;
}

// Skips the Laplace samples: index 2 reads place 4 + 2 = 6, key "s2". Index 7 is out of range,
// becomes 0 and gives place 4, "s0".
const Text& SampleText(int index) {
  if (index < 0 || index >= kOtherSampleCount) index = 0;
  return BuiltInSamples()[static_cast<std::size_t>(kLaplaceSampleCount + index)].text;
}

}  // namespace bromwich
