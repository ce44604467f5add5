#pragma once
// The 26 built-in complex functions (Sin( … Boolean( of the function table).

#include <span>
#include <vector>

#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

class ClsCode;

// Evaluates built-in function `row` (kBooleanFunction and later: the truth-value function) on
// the argument text, the term from its first "(" on. Any fault inside the computation is a
// failure; faults while evaluating an argument propagate to the caller's guard.
bool CallBuiltinFunction(ClsCode& page, int row, TextView argumentText, ComplexValue& result);

// Reads `count` arguments: outer parentheses stripped, each argument but the last up to the next
// comma found by a plain search (not aware of parentheses), each evaluated with EvaluateSum.
bool ReadArguments(ClsCode& page, TextView text, int count, std::vector<ComplexValue>& values);

// The argument texts ReadArguments evaluates, in order; false when the parentheses do not
// balance. complete is false when the comma after an argument is missing: parts then holds the
// arguments before it, which are evaluated before the call fails.
bool SplitBuiltinArguments(TextView text, int count, std::vector<Text>& parts, bool& complete);

// The row of Exp, which the evaluation calls in place (ComplexExp, the same faults).
inline constexpr int kExpFunctionRow = 5;

// Function `row` (below the Boolean row) of evaluated arguments; a fault of the computation is a
// failure, a stop request goes on.
bool ComputeBuiltinFunction(int row, std::span<const ComplexValue> arguments, ComplexValue& result);

}  // namespace bromwich
