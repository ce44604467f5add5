#pragma once
// SetFileNameCAL: the calculator's choice of a program file to read (mode 3) or write (mode 4).

#include "files/file_choice.h"

namespace bromwich {

inline constexpr std::u32string_view kProgramFileFilter =
    U"Program(*.Prg)|*.Prg|Data(*.Ldt)|*.Ldt|Text(*.Txt)|*.Txt|All(*.*)|*.*";
inline constexpr std::u32string_view kOpenProgramTitle = U"プログラムファイルを開く";
inline constexpr std::u32string_view kSaveProgramTitle = U"プログラムファイルを保存";

inline constexpr int kProgramFileRead = 3;
inline constexpr int kProgramFileWrite = 4;

// Mode 3 shows the open dialog, mode 4 the save dialog with the overwrite question; any other
// mode fails at once. On success fileName becomes the chosen full path and the result is true;
// a cancelled dialog, or Cancel to the overwrite question, leaves fileName as it was.
bool SetFileNameCAL(DialogDirectories& directories, FileChoiceDialogs& dialogs, Text& fileName,
                    int mode);

}  // namespace bromwich
