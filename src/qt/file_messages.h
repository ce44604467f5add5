#pragma once
// The message of a file operation that failed, with the reason the files layer gave.

#include <QString>
#include <string>

#include "qt/user_dialogs.h"

namespace bromwich {

enum class FileFailure { Open, Write };

// "ファイルを開けません" or "ファイルに書き込めません", the reason below it, in an OK box.
void ShowFileFailure(UserDialogs& dialogs, QWidget* parent, FileFailure what,
                     const std::string& reason);

}  // namespace bromwich
