#pragma once
// The built-in sample programs of the menu "プログラム例": four Laplace samples (F(p) of p) and
// seven other programs. Texts use CR LF line breaks and end with one.

#include <string_view>
#include <vector>

#include "language/text/text.h"

namespace bromwich {

inline constexpr int kLaplaceSampleCount = 4;
inline constexpr int kOtherSampleCount = 7;

struct BuiltInSample {
  std::string_view key;  // "inv0" … "inv3", "s0" … "s6"
  Text caption;          // the menu caption
  Text text;             // the text loaded into the editor
};

// All samples in menu order (headings and separators left out): inv0 … inv3, then s0 … s6.
const std::vector<BuiltInSample>& BuiltInSamples();

// The sample with this key, or null.
const BuiltInSample* FindBuiltInSample(std::string_view key);

// The texts of SampleInv(i) and Sample(i); an index out of range gives index 0. SampleInv(0), the
// step function, is also the editor's initial text.
const Text& SampleInvText(int index);
const Text& SampleText(int index);

}  // namespace bromwich
