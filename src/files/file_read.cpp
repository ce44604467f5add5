/*
 * Reads a whole file or stream into memory under a size limit and describes a failure in words. A
 * regular file is measured before reading, but the bytes that arrive are counted as well, since a
 * pipe has no size and a file can grow meanwhile. Reading goes on until the limit is exceeded, not
 * merely reached, which tells input of exactly limit bytes from input that is larger.
 */
#include "files/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>

namespace bromwich {

namespace {

bool Fail(std::string* error, const std::string& what, const std::string& path, int err) {
  if (error) *error = what + " " + path + ": " + std::strerror(err);
  return false;
}

// The shift turns bytes into whole MiB: 16777216 >> 20 is 16.
bool TooLarge(std::string* error, const std::string& path, std::size_t limit) {
  if (error) {
    *error = "cannot read " + path + ": larger than " + std::to_string(limit >> 20) +
             " MiB, the limit for program and data files";
  }
  return false;
}

// Reads until the end or until more than limit bytes have come.
bool ReadUpTo(int fd, std::size_t limit, std::string& bytes) {
  char chunk[64 * 1024];
  // The last chunk may overshoot, so bytes can end up to 64 KiB above limit; the caller must
  // compare the size.
  while (bytes.size() <= limit) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) return true;
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is simply repeated.
      if (errno == EINTR) continue;
      return false;
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error,
                   std::size_t limit) {
  bytes.clear();
  // O_NOCTTY keeps a terminal opened here from becoming the controlling one, and O_CLOEXEC keeps
  // the descriptor from programs started later.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot open", path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    // fstat succeeds on a directory and sets no errno, so EISDIR is supplied. If fstat failed, st
    // is still zero and errno counts. It is saved before close can change it.
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return Fail(error, "cannot read", path, err);
  }
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > limit) {
    ::close(fd);
    return TooLarge(error, path, limit);
  }
  if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size));
  const bool ok = ReadUpTo(fd, limit, bytes);
  const int err = errno;
  ::close(fd);
  if (!ok || bytes.size() > limit) {
    // The swap gives the memory back, which clear() need not do.
    std::string().swap(bytes);
    return ok ? TooLarge(error, path, limit) : Fail(error, "cannot read", path, err);
  }
  return true;
}

bool ReadStreamBytes(std::istream& in, const std::string& name, std::string& bytes,
                     std::string* error, std::size_t limit) {
  bytes.clear();
  char chunk[64 * 1024];
  while (bytes.size() <= limit && in) {
    in.read(chunk, sizeof chunk);
    // The last read is usually short and ends the loop, so its gcount() bytes must be added before
    // the stream is tested again.
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  // Only bad() is an error here: a normal end of input also sets the fail bit.
  if (in.bad()) {
    std::string().swap(bytes);
    if (error) *error = "cannot read " + name;
    return false;
  }
  if (bytes.size() > limit) {
    std::string().swap(bytes);
    return TooLarge(error, name, limit);
  }
  return true;
}

}  // namespace bromwich
