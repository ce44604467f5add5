#pragma once
// The texts of the longer built-in samples, each with CR LF line breaks and a final one.

#include "language/text/text.h"

namespace bromwich {

// SampleInv(3) "Impact_Problems": six impact responses F(p) in non-dimensional form, chosen by
// the global Expl.
Text ImpactProblemsSampleText();

// Sample(1) "Sample02 (If Then EndIf 例)": an If / ElseIf chain on the global a.
Text IfThenSampleText();

// Sample(4) "Sample05 (行列計算 例） ": Gauss, Invmat, Matxmat and the invariants.
Text MatrixSampleText();

// Sample(5) "Sample06 (引数の受け渡し 例)": which assignments to arguments reach the caller.
Text ArgumentPassingSampleText();

// Sample(6) "Sample07（関数値の返り値）": Return, assignment to the function name, return
// through an argument.
Text ReturnValueSampleText();

}  // namespace bromwich
