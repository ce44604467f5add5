/*
 * Builds the caption sets of the on-screen keyboard and maps a caption to the text its key
 * inserts. The normal and shifted sets start as copies of the design set and overwrite parts of
 * it, so the three share one index layout: digits 0 to 9, Space and Tab at 10 and 11, letters from
 * 12, symbols from 38. Each set is built on first use and then kept.
 */
#include "calculator/core/key_tables.h"

namespace bromwich {

namespace {

// Ten digit keys, Space and Tab come before the letters.
constexpr int kFirstLetter = 12;
constexpr int kLetterCount = 26;

KeyTexts MakeDesign() {
  KeyTexts keys;
  for (int i = 0; i < 9; ++i)
    keys[static_cast<std::size_t>(i)] = Text(1, U'1' + static_cast<char32_t>(i));
  keys[9] = U"0";
  keys[10] = U"Space";
  keys[11] = U"Tab";
  for (int i = 0; i < kLetterCount; ++i) {
    keys[static_cast<std::size_t>(kFirstLetter + i)] = Text(1, U'A' + static_cast<char32_t>(i));
  }
  // "/" and "\" occur twice, at 38 and 47 and at 39 and 50, so a caption does not identify a key;
  // the shifted set tells them apart.
  const char32_t* rest[] = {U"/", U"\\", U"(", U")", U",", U".", U";",
                            U"-", U":",  U"/", U"^", U"@", U"\\"};
  std::size_t k = kFirstLetter + kLetterCount;
  // Writes 38 to 50, exactly the end of the 51 entries. The index is unchecked, so a longer list
  // would write past the array.
  for (const char32_t* caption : rest) keys[k++] = caption;
  return keys;
}

KeyTexts MakeNormal() {
  KeyTexts keys = DesignKeyCaptions();
  for (int i = 0; i < kLetterCount; ++i) {
    keys[static_cast<std::size_t>(kFirstLetter + i)] = Text(1, U'a' + static_cast<char32_t>(i));
  }
  return keys;
}

KeyTexts MakeShifted() {
  KeyTexts keys = DesignKeyCaptions();
  // Covers indices 0 to 9 only; Space, Tab and the upper-case letters stay as the design set has
  // them.
  const char32_t* digits[] = {U"!", U"\"", U"#", U"$", U"%", U"&", U"'", U"{", U"}", U""};
  std::size_t k = 0;
  for (const char32_t* caption : digits) keys[k++] = caption;
  const char32_t* rest[] = {U"?", U"_", U"[", U"]", U"<", U">", U"+",
                            U"=", U"*", U"/", U"~", U"`", U"|"};
  k = kFirstLetter + kLetterCount;
  for (const char32_t* caption : rest) keys[k++] = caption;
  return keys;
}

}  // namespace

const KeyTexts& DesignKeyCaptions() {
  static const KeyTexts keys = MakeDesign();
  return keys;
}

const KeyTexts& NormalKeyTexts() {
  static const KeyTexts keys = MakeNormal();
  return keys;
}

const KeyTexts& ShiftedKeyTexts() {
  static const KeyTexts keys = MakeShifted();
  return keys;
}

const Text& KeyCaption(int index, bool caps) {
  const KeyTexts& keys = caps ? ShiftedKeyTexts() : NormalKeyTexts();
  // An index outside 0 to 50 throws std::out_of_range, a negative one included, since the cast
  // makes it huge. The two functions below return an empty text instead.
  return keys.at(static_cast<std::size_t>(index));
}

Text TenKeyCaption(int index) {
  static const char32_t* captions[kTenKeyCount] = {U"0", U".", U"",  U"1", U"2",  U"3",
                                                   U"/", U"4", U"5", U"6", U"*",  U"7",
                                                   U"8", U"9", U"-", U"",  U" ^", U"+"};
  if (index < 0 || index >= kTenKeyCount) return Text();
  return captions[index];
}

Text CtlkeyCaption(int index) {
  static const char32_t* captions[kCtlkeyCount] = {
      U"Shift", U"",     U"CLR", U"CAps", U"←",   U"→",   U"BS",  U"DEL",
      U"C",     U"COPY", U"Cut", U"Past", U"ESC", U"Ent", U"Ent", U"="};
  if (index < 0 || index >= kCtlkeyCount) return Text();
  return captions[index];
}

Text KeyInsertText(TextView caption) {
  // Compared with exact case, and any other caption is inserted unchanged, even an empty one.
  if (caption == U"Space") return U" ";
  if (caption == U"Tab") return U"    ";
  return Text(caption);
}

}  // namespace bromwich
