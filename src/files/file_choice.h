#pragma once
// Choosing a file to read or write through a window's dialogs: the start directory and the
// directory memories, cancel as failure, and the overwrite question for an existing file.

#include <optional>

#include "files/dialog_directories.h"
#include "language/text/text.h"

namespace bromwich {

inline constexpr std::u32string_view kOverwriteQuestion = U"同名のファイルが有ります上書きしますか";
inline constexpr std::u32string_view kFileExistsMessage = U"ファイルは既に有ります";

// What the dialog shows besides its start: title, filter ("Program(*.Prg)|*.Prg|…"), the
// 1-based index of the filter selected first, and the suffix added to a name typed without one.
struct FileDialogTexts {
  Text title;
  Text filter;
  int filterIndex = 1;
  Text defaultSuffix;
};

// The window's side: its open and save dialogs and the overwrite question.
class FileChoiceDialogs {
 public:
  virtual ~FileChoiceDialogs() = default;
  // The chosen full path, or nothing when the dialog was cancelled or failed (error says why).
  virtual std::optional<Text> ShowOpen(const FileDialogTexts& texts, const DialogStart& start,
                                       Text& error) = 0;
  virtual std::optional<Text> ShowSave(const FileDialogTexts& texts, const DialogStart& start,
                                       Text& error) = 0;
  // kOverwriteQuestion in an OK / Cancel box with a question icon; true for OK.
  virtual bool ConfirmOverwrite() = 0;
};

// The open dialog for the current file name `path`; on success the last open directory becomes
// the chosen file's. message (when given) receives the dialog message text: empty, or why the
// dialog gave no file.
std::optional<Text> AskOpenFileName(DialogDirectories& directories, FileChoiceDialogs& dialogs,
                                    const FileDialogTexts& texts, TextView path,
                                    Text* message = nullptr);

// The save dialog for `path`. An existing file is accepted only after OK to the overwrite
// question (confirm) or not at all (no confirm, message kFileExistsMessage); an accepted name
// becomes the last save directory's.
std::optional<Text> AskSaveFileName(DialogDirectories& directories, FileChoiceDialogs& dialogs,
                                    const FileDialogTexts& texts, TextView path, bool confirm,
                                    Text* message = nullptr);

}  // namespace bromwich
