#pragma once
// The calculator's Enter, without a window: routes one input line and gives the text of the
// result label. The calculator window and bromwich-cli both use it.

#include "language/interpreter/diagnosis/diagnosis_reason.h"
#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

struct EnterOutcome {
  bool ok = false;
  ComplexValue value;
  Text label;  // ComplexToText of the value (by the context's SingleDisplay), or "Error"
  DiagnosisReason reason;  // after a failure: its cause, when the diagnosis finds one
};

// Hides Label5, trims the line; a line beginning "global " or "Dim " (ignoring case) goes to
// the immediate page's AImidateStatement, every other line to EvalImmediateLine. A failed line
// is diagnosed (failure_diagnosis.h).
EnterOutcome EnterLine(InterpreterContext& context, TextView line);

}  // namespace bromwich
