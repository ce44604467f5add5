#pragma once
// The one text representation of the calculation language: a string of Unicode code points, so
// that every position and length counts characters ("ξ", "正解", "2π" are one character each
// where they are one code point). Conversion to and from UTF-8 happens only at the edges.

#include <string>
#include <string_view>

namespace bromwich {

using Text = std::u32string;
using TextView = std::u32string_view;

// Decodes UTF-8; every invalid or truncated sequence becomes U+FFFD, so any bytes are accepted.
Text FromUtf8(std::string_view utf8);
// Encodes as UTF-8; code points that cannot be encoded (surrogates, > U+10FFFF) become U+FFFD.
std::string ToUtf8(TextView text);

// Blank handling: the language trims blanks (U+0020) and tabs. The view forms copy nothing.
bool IsBlank(char32_t c);
TextView TrimmedView(TextView text);
TextView TrimmedLeftView(TextView text);
TextView TrimmedRightView(TextView text);
Text Trim(TextView text);
Text TrimLeft(TextView text);
Text TrimRight(TextView text);
void TrimInPlace(Text& text);
void TrimLeftInPlace(Text& text);

// Case folding used wherever the language compares "ignoring case".
char32_t FoldCase(char32_t c);
bool EqualsIgnoreCase(TextView a, TextView b);

}  // namespace bromwich

// Convenience for tests and fixed texts: U"..." literals are Text already; this turns a UTF-8
// literal into Text.
inline bromwich::Text operator""_t(const char* s, std::size_t n) {
  return bromwich::FromUtf8(std::string_view(s, n));
}
