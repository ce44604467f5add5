#pragma once
// The captions of the on-screen keyboard: the ten-key pad `TenKey`, the full keyboard
// `Key(0..50)` with its normal and shifted text sets, and the control keys `Ctlkey(0..15)`.

#include <array>

#include "language/text/text.h"

namespace bromwich {

inline constexpr int kKeyCount = 51;
inline constexpr int kCtlkeyCount = 16;
inline constexpr int kTenKeyCount = 18;  // indices 2 and 15 do not exist

using KeyTexts = std::array<Text, kKeyCount>;

// Design captions of Key(0..50).
const KeyTexts& DesignKeyCaptions();
// NormalKeyTexts: the design captions with lower-case letters.
const KeyTexts& NormalKeyTexts();
// ShiftedKeyTexts: the shifted symbols and upper-case letters; key 9 has an empty text.
const KeyTexts& ShiftedKeyTexts();
// The caption of Key(i) while KeyCaps is `caps`.
const Text& KeyCaption(int index, bool caps);

// TenKey(i) caption; empty for the missing indices 2 and 15 and outside 0..17.
Text TenKeyCaption(int index);
// Ctlkey(i) caption; key 1 (the picture key) has none.
Text CtlkeyCaption(int index);

// The text a character key inserts: "Space" one blank, "Tab" four blanks, else the caption.
Text KeyInsertText(TextView caption);

}  // namespace bromwich
