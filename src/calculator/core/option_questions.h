#pragma once
// The confirmations of the calculator's option menu "実行環境", as the message boxes show them
// (lines joined with "\n").

#include "language/text/text.h"

namespace bromwich {

// "プログラム実行時大域変数初期化": asked before the check mark changes; `checked` is its state
// now.
Text ClearGlobalsQuestion(bool checked);

// "変数の大文字小文字を区別！！": asked with Yes / No / Cancel; `checked` is its state now.
Text CaseSensitivityQuestion(bool checked);

}  // namespace bromwich
