/*
 * Works out where a file dialog starts and which name it presets. SplitPath serves both
 * directions: StartFor uses it to choose the start, and DirectoryOf to reduce a chosen file to the
 * directory worth remembering. An empty directory means that there is none, and the next choice in
 * the order applies.
 */
#include "files/dialog_directories.h"

#include <filesystem>
#include <system_error>

namespace bromwich {

namespace {

Text CurrentDirectory() {
  std::error_code ec;
  // With the error_code a working directory that cannot be read gives an empty text instead of an
  // exception.
  const std::filesystem::path path = std::filesystem::current_path(ec);
  return ec ? Text() : EnsureTrailingBackslash(FromUtf8(path.string()));
}

}  // namespace

const Text& ApplicationDirectory() {
  // Set by the first call and fixed from then on, so later changes of the working directory have
  // no effect.
  static const Text directory = CurrentDirectory();
  return directory;
}

namespace {
// Taken while the process starts, before any window can change the working directory.
[[maybe_unused]] const Text& takenAtStart = ApplicationDirectory();
}  // namespace

// "/a/b.prg" gives "/a/" and "b.prg"; "/a/" gives an empty name. path must not view the text in
// name, which is overwritten before the directory is copied.
Text SplitPath(TextView path, Text& name) {
  const auto slash = path.rfind(U'/');
  if (slash == TextView::npos) {
    name = Text(path);
    return Text();
  }
  name = Text(path.substr(slash + 1));
  return Text(path.substr(0, slash + 1));
}

Text EnsureTrailingBackslash(TextView directory) {
  Text text(directory);
  if (!text.ends_with(U'/')) text += U'/';
  return text;
}

DialogDirectories::DialogDirectories(Text applicationDirectory)
    : application_(std::move(applicationDirectory)) {}

DialogStart DialogDirectories::StartFor(TextView path, const Text& last) {
  // Filled at the first dialog, so DefaultDir is empty until then.
  if (default_.empty()) default_ = application_;
  DialogStart start;
  start.directory = SplitPath(path, start.fileName);
  if (start.directory.empty()) start.directory = last.empty() ? default_ : last;
  return start;
}

Text DialogDirectories::DirectoryOf(TextView path) {
  Text name;
  const Text directory = SplitPath(path, name);
  // An empty directory must skip the call, which would turn it into "/", the root.
  return directory.empty() ? directory : EnsureTrailingBackslash(directory);
}

}  // namespace bromwich
