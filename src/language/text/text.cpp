/*
 * Converts between UTF-8 and code points, and supplies the blank trimming and case folding that
 * text comparison and scanning rest on. Decoding never fails: a bad byte costs one U+FFFD and the
 * loop resumes at the next byte. The trimming views do the work, and the copying and in-place
 * forms only apply their result. A view points into its argument, so it lasts no longer than that
 * text.
 */
#include "language/text/text.h"

namespace bromwich {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte starts, 0 for an invalid lead byte.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values beyond
  // U+10FFFF, so both fall through to 0.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool ValidCodePoint(char32_t c, int length) {
  // Indexed by sequence length, the smallest value that needs that length: E0 80 AF decodes to
  // 0x2F, below 0x800, and is refused as overlong.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMinimum[length] || c > 0x10FFFF) return false;
  return c < 0xD800 || c > 0xDFFF;
}
}  // namespace

Text FromUtf8(std::string_view utf8) {
  Text out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = SequenceLength(lead);
    if (length == 1) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // The length test also keeps the loop below from reading past the end. A cut-off E2 82 gives
    // two U+FFFD, one per byte.
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits, 0x0F for length 3: E2 82 AC builds 0x2, 0x82, then
    // 0x20AC.
    char32_t c = lead & (0x7F >> length);
    bool ok = true;
    for (int k = 1; k < length && ok; ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      ok = (b & 0xC0) == 0x80;
      c = (c << 6) | (b & 0x3F);
    }
    if (ok && ValidCodePoint(c, length)) {
      out.push_back(c);
      i += static_cast<std::size_t>(length);
    } else {
      // Only the lead is skipped, so a valid character right after it is still decoded: E2 41 42
      // gives U+FFFD, "A", "B".
      out.push_back(kReplacement);
      ++i;
    }
  }
  return out;
}

std::string ToUtf8(TextView text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

TextView TrimmedLeftView(TextView text) {
  std::size_t b = 0;
  while (b < text.size() && IsBlank(text[b])) ++b;
  return text.substr(b);
}

TextView TrimmedRightView(TextView text) {
  std::size_t e = text.size();
  while (e > 0 && IsBlank(text[e - 1])) --e;
  return text.substr(0, e);
}

TextView TrimmedView(TextView text) { return TrimmedLeftView(TrimmedRightView(text)); }

Text TrimLeft(TextView text) { return Text(TrimmedLeftView(text)); }
Text TrimRight(TextView text) { return Text(TrimmedRightView(text)); }
Text Trim(TextView text) { return Text(TrimmedView(text)); }

void TrimLeftInPlace(Text& text) { text.erase(0, text.size() - TrimmedLeftView(text).size()); }

void TrimInPlace(Text& text) {
  // The right end goes first, so the erase at the front has fewer characters to move.
  text.resize(TrimmedRightView(text).size());
  TrimLeftInPlace(text);
}

// ASCII letters, their full-width forms (each among themselves: "Ａ" = "ａ", but "Ａ" ≠ "A"),
// and the basic Greek and Cyrillic capitals fold to lower case.
char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
  // U+03A2 is unassigned, a gap among the Greek capitals.
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return c + 32;
  if (c >= 0x0410 && c <= 0x042F) return c + 32;
  return c;
}

bool EqualsIgnoreCase(TextView a, TextView b) {
  // Folding maps one code point to one, so texts of different length can't be equal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

}  // namespace bromwich
