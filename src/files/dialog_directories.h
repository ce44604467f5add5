#pragma once
// The directory memories of a window's file dialogs: the default directory (the application's
// directory, on this platform the working directory at start, since the program's own folder may
// be read-only), the directory of the last file chosen for reading and that of the last file
// chosen for writing, and the rule that picks a dialog's start directory. Paths use "/".

#include "language/text/text.h"

namespace bromwich {

// The working directory when the process started, with a trailing "/".
const Text& ApplicationDirectory();

// Splits a path at its last "/": the directory with the "/" and, in name, the rest. Without a
// "/" the directory is empty and name is the whole path.
Text SplitPath(TextView path, Text& name);

// The text with "/" appended unless it already ends with one.
Text EnsureTrailingBackslash(TextView directory);

// Where a dialog starts and which file name it presets.
struct DialogStart {
  Text directory;
  Text fileName;
};

class DialogDirectories {
 public:
  // applicationDirectory becomes the default directory at the first dialog.
  explicit DialogDirectories(Text applicationDirectory = ApplicationDirectory());

  // The start of an open (save) dialog for the current file name `path`: the directory of path
  // if it has one, else the last open (save) directory if there is one, else the default
  // directory; the preset name is the file-name part of path.
  DialogStart ForOpen(TextView path) { return StartFor(path, lastOpen_); }
  DialogStart ForSave(TextView path) { return StartFor(path, lastSave_); }

  // A file was chosen for reading (writing): its directory is remembered.
  void Opened(TextView chosen) { lastOpen_ = DirectoryOf(chosen); }
  void Saved(TextView chosen) { lastSave_ = DirectoryOf(chosen); }

  // The last directories as remembered from before (each with its trailing "/").
  void Restore(Text lastOpen, Text lastSave) {
    lastOpen_ = std::move(lastOpen);
    lastSave_ = std::move(lastSave);
  }

  const Text& DefaultDir() const { return default_; }
  const Text& LastOpenDir() const { return lastOpen_; }
  const Text& LastSaveDir() const { return lastSave_; }

 private:
  DialogStart StartFor(TextView path, const Text& last);
  static Text DirectoryOf(TextView path);

  Text application_;
  Text default_, lastOpen_, lastSave_;
};

}  // namespace bromwich
