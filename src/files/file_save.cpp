#include "files/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace bromwich {

namespace {

// Like the kernel's own limit on a chain of symbolic links.
constexpr int kMaxLinkDepth = 40;

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Replaces path by the end of its chain of symbolic links; that end need not exist yet.
bool FollowLinks(std::string& path, int& err) {
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      err = errno;
      return err == ENOENT;
    }
    if (!S_ISLNK(st.st_mode)) return true;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof target) {
      err = n < 0 ? errno : ENAMETOOLONG;
      return false;
    }
    const std::string next(target, static_cast<std::size_t>(n));
    path = next.starts_with('/') ? next : DirectoryOf(path) + "/" + next;
  }
  err = ELOOP;
  return false;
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

// Closes fd; a failure of close counts only when everything before it succeeded.
bool Close(int fd, bool ok, int& err) {
  if (!ok) err = errno;
  if (::close(fd) != 0 && ok) {
    err = errno;
    return false;
  }
  return ok;
}

// A device or FIFO: its bytes go to whatever is behind it.
bool WriteDirectly(const std::string& path, std::string_view bytes, int& err) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  return Close(fd, WriteAll(fd, bytes), err);
}

// A file with further hard links: a rename would cut it off from its other names. The space is
// reserved before the old contents are touched.
bool RewriteInPlace(const std::string& path, std::string_view bytes, int& err) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  const auto size = static_cast<off_t>(bytes.size());
  const int reserved = size > 0 ? ::posix_fallocate(fd, 0, size) : 0;
  if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
    ::close(fd);
    err = reserved;
    return false;
  }
  const bool ok = WriteAll(fd, bytes) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
  return Close(fd, ok, err);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The temporary file takes the old file's owner (where allowed) before its mode, since a change
// of owner clears the set-user-ID bits.
bool TakeOwnerAndMode(int fd, const struct stat* old) {
  if (old == nullptr) return ::fchmod(fd, NewFileMode()) == 0;
  if (::fchown(fd, old->st_uid, old->st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
    // Neither kept: the file belongs to the saving user, as a new file would.
  }
  return ::fchmod(fd, old->st_mode & 07777) == 0;
}

void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool ReplaceAtomically(const std::string& path, const struct stat* old, std::string_view bytes,
                       int& err, bool& tempFailed) {
  const std::string dir = DirectoryOf(path);
  std::string temp = dir + "/.bromwich-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    err = errno;
    tempFailed = true;
    return false;
  }
  bool ok = TakeOwnerAndMode(fd, old) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = Close(fd, ok, err);
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncDirectory(dir);
  return true;
}

bool Fail(std::string* error, const char* what, const std::string& path, int err) {
  if (error) *error = std::string(what) + " " + path + ": " + std::strerror(err);
  return false;
}

}  // namespace

bool SaveFileBytes(const std::string& path, std::string_view bytes, std::string* error) {
  std::string target = path;
  int err = 0;
  if (!FollowLinks(target, err)) return Fail(error, "cannot write", path, err);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Fail(error, "cannot write", path, errno);
  bool ok = false;
  bool tempFailed = false;
  if (exists && S_ISDIR(st.st_mode)) {
    err = EISDIR;
  } else if (exists && !S_ISREG(st.st_mode)) {
    ok = WriteDirectly(target, bytes, err);
  } else if (exists && st.st_nlink > 1) {
    ok = RewriteInPlace(target, bytes, err);
  } else {
    ok = ReplaceAtomically(target, exists ? &st : nullptr, bytes, err, tempFailed);
  }
  if (ok) return true;
  return Fail(error, tempFailed ? "cannot create a temporary file for" : "cannot write", path, err);
}

}  // namespace bromwich
