#include "files/text_file.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "files/file_read.h"
#include "files/file_save.h"

namespace bromwich {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// CP932 through iconv; an unconvertible byte becomes U+FFFD and decoding goes on after it.
Text DecodeCp932(std::string_view bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return FromUtf8(bytes);
  std::string out;
  std::string buffer(4096, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += "\xEF\xBF\xBD";  // EILSEQ or EINVAL (truncated at the end): skip one byte
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return FromUtf8(out);
}

// UTF-16 after its byte-order mark, as Windows editors write "Unicode" files; a lone surrogate or
// an odd last byte becomes U+FFFD.
Text DecodeUtf16(std::string_view bytes, bool bigEndian) {
  Text out;
  out.reserve(bytes.size() / 2);
  const auto unit = [&](std::size_t i) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  std::size_t i = 2;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        out.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    out.push_back(u >= 0xD800 && u < 0xE000 ? kReplacement : u);
  }
  if (i < bytes.size()) out.push_back(kReplacement);
  return out;
}

// The lines of UTF-8 bytes (after a byte-order mark), each decoded on its own so that no copy of
// the whole file is made; CR and LF never occur inside a UTF-8 sequence. False, with lines
// incomplete, when the bytes are not valid UTF-8.
bool SplitUtf8Lines(std::string_view bytes, std::vector<Text>& lines) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    const std::string_view raw = bytes.substr(start, end - start);
    Text line = FromUtf8(raw);
    if (line.find(kReplacement) != Text::npos && ToUtf8(line) != raw) return false;
    lines.push_back(std::move(line));
    if (end == bytes.size()) break;
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
  return true;
}

}  // namespace

Text DecodeFileBytes(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes, false);
  if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes, true);
  Text text = FromUtf8(bytes);
  // Decoding replaces every invalid sequence by U+FFFD, so text without it came from valid UTF-8;
  // with it, only valid UTF-8 encodes back to the same bytes.
  if (text.find(kReplacement) != Text::npos && ToUtf8(text) != bytes) return DecodeCp932(bytes);
  if (text.starts_with(U'\uFEFF')) text.erase(0, 1);
  return text;
}

std::vector<Text> DecodeFileLines(std::string_view bytes) {
  std::vector<Text> lines;
  const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if (!utf16 && SplitUtf8Lines(bytes, lines)) return lines;
  return SplitLines(DecodeFileBytes(bytes));
}

bool ReadTextFileLines(const std::string& path, std::vector<Text>& lines, std::string* error) {
  lines.clear();
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  lines = DecodeFileLines(bytes);
  return true;
}

bool WriteTextFile(const std::string& path, TextView text, std::string* error) {
  return SaveFileBytes(path, ToUtf8(WithLineBreaks(text, kCrLf)), error);
}

std::string WithCrLfBytes(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 16);
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
      out += "\r\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool WriteFileBytes(const std::string& path, std::string_view bytes, std::string* error) {
  return SaveFileBytes(path, bytes, error);
}

}  // namespace bromwich
