#pragma once
// Why a Dim declaration failed: a bound outside 0 … 32767, an array beyond its element limit,
// the element budget of all memories used up, a name declared already with other bounds.

#include "language/interpreter/diagnosis/diagnosis_reason.h"
#include "language/text/text.h"

namespace bromwich {

class ClsCode;

// The reason for the list of a Dim line ("A(3), M(2,2)") declared on `page`; none when none of
// these causes is found.
DiagnosisReason DiagnoseDimension(ClsCode& page, TextView list);

}  // namespace bromwich
