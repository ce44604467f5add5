/*
 * Shows an open or save dialog from the right start directory and remembers the chosen directory
 * only once the choice is accepted. A cancel, a dialog failure and a refused overwrite all return
 * nothing. The message is cleared first, so no text from an earlier call remains.
 */
#include "files/file_choice.h"

#include <filesystem>
#include <system_error>

namespace bromwich {

namespace {

bool FileExists(TextView path) {
  std::error_code ec;
  // With the error_code this does not throw; a path that cannot be examined counts as not
  // existing.
  return std::filesystem::exists(std::filesystem::path(ToUtf8(path)), ec);
}

void SetMessage(Text* message, TextView text) {
  if (message != nullptr) *message = Text(text);
}

}  // namespace

std::optional<Text> AskOpenFileName(DialogDirectories& directories, FileChoiceDialogs& dialogs,
                                    const FileDialogTexts& texts, TextView path, Text* message) {
  SetMessage(message, U"");
  Text error;
  std::optional<Text> chosen = dialogs.ShowOpen(texts, directories.ForOpen(path), error);
  if (!chosen) {
    SetMessage(message, error);
    return std::nullopt;
  }
  directories.Opened(*chosen);
  return chosen;
}

std::optional<Text> AskSaveFileName(DialogDirectories& directories, FileChoiceDialogs& dialogs,
                                    const FileDialogTexts& texts, TextView path, bool confirm,
                                    Text* message) {
  SetMessage(message, U"");
  Text error;
  std::optional<Text> chosen = dialogs.ShowSave(texts, directories.ForSave(path), error);
  if (!chosen) {
    SetMessage(message, error);
    return std::nullopt;
  }
  if (FileExists(*chosen)) {
    // Set before the question is asked, and it stays set whatever the answer. Without confirm the
    // question is skipped and the file refused.
    SetMessage(message, kFileExistsMessage);
    if (!confirm || !dialogs.ConfirmOverwrite()) return std::nullopt;
  }
  // Reached only for an accepted name, so a refused overwrite leaves the last save directory
  // unchanged.
  directories.Saved(*chosen);
  return chosen;
}

}  // namespace bromwich
