/*
 * Turns a mode number into an open or save dialog that share filter and suffix, and returns the
 * chosen path through fileName.
 */
#include "calculator/core/program_file_dialog.h"

namespace bromwich {

bool SetFileNameCAL(DialogDirectories& directories, FileChoiceDialogs& dialogs, Text& fileName,
                    int mode) {
  // Rejected before a dialog shows, so the else branch below can only mean writing.
  if (mode != kProgramFileRead && mode != kProgramFileWrite) return false;
  FileDialogTexts texts;
  texts.filter = Text(kProgramFileFilter);
  texts.defaultSuffix = U"Prg";
  std::optional<Text> chosen;
  if (mode == kProgramFileRead) {
    texts.title = Text(kOpenProgramTitle);
    chosen = AskOpenFileName(directories, dialogs, texts, fileName);
  } else {
    texts.title = Text(kSaveProgramTitle);
    chosen = AskSaveFileName(directories, dialogs, texts, fileName, true);
  }
  if (!chosen) return false;
  fileName = *chosen;
  return true;
}

}  // namespace bromwich
