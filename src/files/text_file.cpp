#include "files/text_file.h"

#include <iconv.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "files/file_save.h"

namespace bromwich {

namespace {

bool IsValidUtf8(std::string_view bytes) {
  // Decoding replaces every invalid sequence by U+FFFD, whose encoding differs from the bytes it
  // replaced, so only valid UTF-8 comes back unchanged.
  return ToUtf8(FromUtf8(bytes)) == bytes;
}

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

std::string Describe(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

}  // namespace

Text ToCrLf(TextView text) {
  Text normal;
  normal.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\r') {
      if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      normal += kCrLf;
    } else if (c == U'\n') {
      normal += kCrLf;
    } else {
      normal.push_back(c);
    }
  }
  return normal;
}

Text DecodeFileBytes(std::string_view bytes) {
  if (IsValidUtf8(bytes)) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return FromUtf8(bytes);
  }
  return DecodeCp932(bytes);
}

std::vector<Text> SplitTextLines(TextView text) {
  std::vector<Text> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t c = text[i];
    if (c == U'\r' || c == U'\n') {
      lines.emplace_back(text.substr(start, i - start));
      i += (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool ReadTextFileLines(const std::string& path, std::vector<Text>& lines, std::string* error) {
  lines.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    if (error) *error = Describe("cannot read", path, EISDIR);
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = Describe("cannot open", path, errno);
    return false;
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) {
    if (error) *error = Describe("cannot read", path, errno);
    return false;
  }
  lines = SplitTextLines(DecodeFileBytes(bytes.str()));
  return true;
}

bool WriteTextFile(const std::string& path, TextView text, std::string* error) {
  return SaveFileBytes(path, ToUtf8(ToCrLf(text)), error);
}

Text JoinLinesCrLf(const std::vector<Text>& lines) {
  Text out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += kCrLf;
    out += lines[i];
  }
  return out;
}

}  // namespace bromwich
