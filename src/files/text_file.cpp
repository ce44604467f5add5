#include "files/text_file.h"

#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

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

// Mode for the new file: the old file's permissions, or the default ones for a new file.
mode_t TargetMode(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

Text DecodeFileBytes(std::string_view bytes) {
  if (IsValidUtf8(bytes)) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return FromUtf8(bytes);
  }
  return DecodeCp932(bytes);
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
  lines = SplitLines(DecodeFileBytes(bytes.str()));
  return true;
}

bool WriteTextFile(const std::string& path, TextView text, std::string* error) {
  return WriteFileBytes(path, ToUtf8(WithLineBreaks(text, kCrLf)), error);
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
  const auto slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  std::string temp = dir + (slash == std::string::npos ? "/" : "") + ".bromwich-XXXXXX";
  const mode_t mode = TargetMode(path);
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    if (error) *error = Describe("cannot create a temporary file for", path, errno);
    return false;
  }
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    if (error) *error = Describe("cannot write", path, err);
  }
  return ok;
}

}  // namespace bromwich
