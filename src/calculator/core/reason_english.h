#pragma once
// The console's wording of a diagnosed cause and of a reading warning, in English (the CLI and
// the reports that share its words).

#include "language/interpreter/analysis/reading_warnings.h"
#include "language/interpreter/diagnosis/diagnosis_reason.h"
#include "language/text/text.h"

namespace bromwich {

// "division by zero: the divisor x is 0 in 1/x"; empty for no reason.
Text EnglishReason(const DiagnosisReason& reason);

// "line 2: End Function closes the main program; …".
Text EnglishWarning(const ReadingWarning& warning);

}  // namespace bromwich
