#pragma once
// The windows' wording of a diagnosed cause and of a reading warning, in Japanese.

#include "language/interpreter/analysis/reading_warnings.h"
#include "language/interpreter/diagnosis/diagnosis_reason.h"
#include "language/text/text.h"

namespace bromwich {

// "0 による割り算：1/x の除数 x が 0 です"; empty for no reason.
Text JapaneseReason(const DiagnosisReason& reason);

// "2行目：End Function がメインプログラムを閉じます。…".
Text JapaneseWarning(const ReadingWarning& warning);

}  // namespace bromwich
