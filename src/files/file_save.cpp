#include "files/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstring>
#include <optional>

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

// The descriptor that /dev/stdout, /dev/stderr, /dev/fd/N or /proc/self/fd/N names.
std::optional<int> NamedDescriptor(const std::string& path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  std::string_view rest = path;
  if (rest.starts_with("/dev/fd/")) {
    rest.remove_prefix(8);
  } else if (rest.starts_with("/proc/self/fd/")) {
    rest.remove_prefix(14);
  } else {
    return std::nullopt;
  }
  int fd = -1;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), fd);
  if (ec != std::errc() || end != rest.data() + rest.size() || fd < 0) return std::nullopt;
  return fd;
}

// Whether a save to path goes to an open descriptor: one that is not a regular file with a
// name (a terminal, pipe or socket, or a file already deleted).
std::optional<int> OpenDescriptorTarget(const std::string& path) {
  const auto fd = NamedDescriptor(path);
  struct stat st {};
  if (!fd || ::fstat(*fd, &st) != 0) return std::nullopt;
  if (S_ISREG(st.st_mode) && st.st_nlink > 0) return std::nullopt;
  return fd;
}

// Replaces path by the end of its chain of symbolic links, which need not exist yet, or stops
// early at a name of an open descriptor that is written as it is (descriptor set).
bool FollowLinks(std::string& path, std::optional<int>& descriptor, int& err) {
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    descriptor = OpenDescriptorTarget(path);
    if (descriptor) return true;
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

bool WriteAll(int fd, std::string_view bytes, off_t at = -1) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = at < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                             : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                        at + static_cast<off_t>(done));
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

bool WriteToDescriptor(int fd, std::string_view bytes, int& err) {
  if (WriteAll(fd, bytes)) return true;
  err = errno;
  return false;
}

// The signals that stop a process wait while an object of this class lives, so that a stop
// lands after a temporary file is renamed or removed, or after a rewrite in place is complete.
class HeldStopSignals {
 public:
  HeldStopSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~HeldStopSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  HeldStopSignals(const HeldStopSignals&) = delete;
  HeldStopSignals& operator=(const HeldStopSignals&) = delete;

 private:
  sigset_t previous_{};
};

// Old contents up to this size are kept in memory while a file is rewritten in place.
constexpr off_t kMaxRestoredBytes = off_t{64} << 20;

// Reads what fd holds from its start, to put it back when a rewrite fails half way; false when
// it cannot be read (a file the user may write but not read, or one above kMaxRestoredBytes).
bool ReadOldContents(int fd, off_t size, std::string& old) {
  if (size > kMaxRestoredBytes) return false;
  old.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < old.size()) {
    const ssize_t n = ::pread(fd, old.data() + done, old.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file's own inode keeps its owner, group, mode and every hard link. The space for the
// longer of the old and the new contents is reserved before either is touched, so a full disk
// or the file size limit fails the save with the old file whole; a write that fails after that
// puts the old contents back where they could be read.
bool RewriteInPlace(const std::string& path, std::string_view bytes, int& err) {
  HeldStopSignals held;
  bool readable = true;
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) {
    readable = false;
    fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  }
  if (fd < 0) {
    err = errno;
    return false;
  }
  struct stat st {};
  std::string old;
  if (::fstat(fd, &st) != 0) return Close(fd, false, err);
  readable = readable && ReadOldContents(fd, st.st_size, old);
  const auto size = static_cast<off_t>(bytes.size());
  const off_t reserve = std::max(size, st.st_size);
  const int reserved = reserve > 0 ? ::posix_fallocate(fd, 0, reserve) : 0;
  if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
    // Space a failed reservation may have added past the old end goes again.
    [[maybe_unused]] const int trimmed = ::ftruncate(fd, st.st_size);
    ::close(fd);
    err = reserved;
    return false;
  }
  if (WriteAll(fd, bytes, 0) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0) {
    return Close(fd, true, err);
  }
  err = errno;
  if (readable && WriteAll(fd, old, 0)) {
    [[maybe_unused]] const int restored = ::ftruncate(fd, st.st_size) | ::fsync(fd);
  }
  ::close(fd);
  return false;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The temporary file takes the old file's owner and group before its mode, since a change of
// owner clears the set-user-ID bits. False when they cannot be kept.
bool TakeOwnerAndMode(int fd, const struct stat* old, bool& ownerLost) {
  if (old == nullptr) return ::fchmod(fd, NewFileMode()) == 0;
  if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
    ownerLost = true;
    return false;
  }
  return ::fchmod(fd, old->st_mode & 07777) == 0;
}

void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// What went wrong in ReplaceAtomically: the temporary file could not be made, or the old owner
// could not be given to it (the caller then rewrites in place).
struct ReplaceFault {
  bool temp = false;
  bool owner = false;
};

bool ReplaceAtomically(const std::string& path, const struct stat* old, std::string_view bytes,
                       int& err, ReplaceFault& fault) {
  HeldStopSignals held;
  const std::string dir = DirectoryOf(path);
  std::string temp = dir + "/.bromwich-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    err = errno;
    fault.temp = true;
    return false;
  }
  bool ok = TakeOwnerAndMode(fd, old, fault.owner) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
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

bool InGroup(gid_t gid, const SaveCaller& caller) {
  return gid == caller.gid ||
         std::find(caller.groups.begin(), caller.groups.end(), gid) != caller.groups.end();
}

// Whether the permission bits of st grant the caller all of `bits` (4 read, 2 write, 1 search);
// root may read and write anything.
bool Grants(const struct stat& st, const SaveCaller& caller, mode_t bits) {
  if (caller.uid == 0) return (bits & 1) == 0 || (st.st_mode & 0111) != 0;
  mode_t mode = st.st_mode;
  if (st.st_uid == caller.uid) {
    mode >>= 6;
  } else if (InGroup(st.st_gid, caller)) {
    mode >>= 3;
  }
  return (mode & bits) == bits;
}

// Saving an existing regular file the way PlanSave chose; a replacement that could not keep the
// owner after all, or could not make its temporary file, falls back to the rewrite.
bool SaveExisting(const std::string& target, const struct stat& st, std::string_view bytes,
                  int& err) {
  struct stat dir {};
  if (::stat(DirectoryOf(target).c_str(), &dir) != 0) {
    err = errno;
    return false;
  }
  SaveWay way = PlanSave(st, dir, CurrentSaveCaller());
  if (way != SaveWay::Refuse && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 &&
      errno == EACCES) {
    way = SaveWay::Refuse;
  }
  switch (way) {
    case SaveWay::Refuse:
      err = EACCES;
      return false;
    case SaveWay::Replace: {
      ReplaceFault fault;
      if (ReplaceAtomically(target, &st, bytes, err, fault)) return true;
      const bool fallBack = fault.owner || (fault.temp && (err == EACCES || err == EPERM));
      if (!fallBack) return false;
      break;
    }
    case SaveWay::RewriteInPlace:
      break;
  }
  return RewriteInPlace(target, bytes, err);
}

}  // namespace

SaveCaller CurrentSaveCaller() {
  SaveCaller caller;
  caller.uid = ::geteuid();
  caller.gid = ::getegid();
  const int count = ::getgroups(0, nullptr);
  if (count > 0) {
    caller.groups.resize(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, caller.groups.data());
    caller.groups.resize(static_cast<std::size_t>(std::max(got, 0)));
  }
  return caller;
}

SaveWay PlanSave(const struct stat& target, const struct stat& dir, const SaveCaller& caller) {
  if (!Grants(target, caller, 2)) return SaveWay::Refuse;
  const bool keepsOwner =
      caller.uid == 0 || (target.st_uid == caller.uid && InGroup(target.st_gid, caller));
  // A sticky directory lets only the owners of a file or of the directory rename over it.
  const bool mayRename =
      Grants(dir, caller, 3) && ((dir.st_mode & S_ISVTX) == 0 || caller.uid == 0 ||
                                 target.st_uid == caller.uid || dir.st_uid == caller.uid);
  if (keepsOwner && mayRename && target.st_nlink <= 1) return SaveWay::Replace;
  return SaveWay::RewriteInPlace;
}

bool SaveFileBytes(const std::string& path, std::string_view bytes, std::string* error) {
  std::string target = path;
  std::optional<int> descriptor;
  int err = 0;
  if (!FollowLinks(target, descriptor, err)) return Fail(error, "cannot write", path, err);
  if (descriptor) {
    return WriteToDescriptor(*descriptor, bytes, err) || Fail(error, "cannot write", path, err);
  }
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Fail(error, "cannot write", path, errno);
  bool ok = false;
  ReplaceFault fault;
  if (exists && S_ISDIR(st.st_mode)) {
    err = EISDIR;
  } else if (exists && !S_ISREG(st.st_mode)) {
    ok = WriteDirectly(target, bytes, err);
  } else if (exists) {
    ok = SaveExisting(target, st, bytes, err);
  } else {
    ok = ReplaceAtomically(target, nullptr, bytes, err, fault);
  }
  if (ok) return true;
  return Fail(error, fault.temp ? "cannot create a temporary file for" : "cannot write", path, err);
}

}  // namespace bromwich
