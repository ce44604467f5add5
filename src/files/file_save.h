#pragma once
// Saving bytes to a path without losing what was there. A regular file is replaced atomically (a
// temporary file in its directory, renamed over it) and keeps its owner, group and mode; where
// the saving user could not keep them, cannot create a file in its directory, or the file has
// further hard links, it is rewritten in place instead (see PlanSave). A file the user may not
// write is refused, whatever its directory allows. A symbolic link is followed and its target
// saved that way; a device or FIFO is written directly, and /dev/stdout, /dev/stderr, /dev/fd/N
// and /proc/self/fd/N write to the open descriptor unless it is a regular file with a name. The
// signals that stop a process are held while a temporary file exists or a file is rewritten.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace bromwich {

// Returns false with a description in error (when given) on failure.
bool SaveFileBytes(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Who saves: the effective user and group and the supplementary groups.
struct SaveCaller {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;
};
SaveCaller CurrentSaveCaller();

enum class SaveWay {
  Refuse,          // the caller may not write the file: "permission denied"
  Replace,         // a temporary file, given the old owner, group and mode, renamed over it
  RewriteInPlace,  // the same file rewritten, its space reserved first
};

// How a save treats the existing regular file `target` in the directory `dir`, by their
// permission bits and owners.
SaveWay PlanSave(const struct stat& target, const struct stat& dir, const SaveCaller& caller);

}  // namespace bromwich
