#pragma once
// Where in the editor a failed line stands: the message of a failed program line ("Main: 3行目
// 実行エラー", "F: 2行目解析エラー") names its page and its position (at run time in the whole
// execution list, in the analysis within its page, the header being line 1).

#include <optional>

#include "language/interpreter/diagnosis/diagnosis_reason.h"
#include "language/text/text.h"

namespace bromwich {

// The editor line (from 0) of the failed line of `message` in `program`; nothing for another
// message or a position the program does not have.
std::optional<int> FailedEditorLine(const Text& program, TextView message);

// The editor line (from 0) that a reason about the program's structure names (a Function header
// inside a page, text after the closing End); nothing for other reasons.
std::optional<int> ReasonEditorLine(const DiagnosisReason& reason);

}  // namespace bromwich
