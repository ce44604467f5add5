#pragma once
// One binary operator of an arithmetic expression.

#include "language/text/complex_value.h"

namespace bromwich {

// "+", "-", "*", "/" or "^" applied to left in place. Any fault makes left 0 and answers false;
// another character answers false.
bool ApplyOperator(char32_t op, ComplexValue& left, ComplexValue right);

}  // namespace bromwich
