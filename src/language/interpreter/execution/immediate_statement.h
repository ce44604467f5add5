#pragma once
// The calculator's input line outside any program: expressions, assignments to memories and
// Dim/Global declarations, all on the immediate page.

#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

// An ordinary input line: with an "=" outside parentheses an immediate statement, otherwise an
// expression; unbalanced parentheses fail without evaluating anything.
bool EvalImmediateLine(InterpreterContext& context, TextView line, ComplexValue& value);
// EvalImmediateLine, handing back only the real part.
bool EvalImmediateReal(InterpreterContext& context, TextView line, double& real);

}  // namespace bromwich
