#pragma once
// The seven matrix functions as terms of an expression: Gauss, MatxVec, MatxMat, MatI1, MatJ2,
// MatI3 and INVMAT (rows 0 … 6 of the matrix-function table).

#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

class ClsCode;

// Evaluates the term (for example "Gauss(A,B)") on the page: the arguments are variable names.
// Array results go to the page's matrix result buffer and the value is −1 + 0j; the invariants
// give their scalar. False for a name that is no array variable, a shape that does not fit, a
// singular matrix, an order above kMaxDeterminantOrder for MatI3, or a fault inside the
// elimination; other faults (an overflow in a product, the determinant of a 1×1 matrix)
// propagate to the caller's guard.
bool CallMatrixFunction(ClsCode& page, int row, TextView term, ComplexValue& value);

}  // namespace bromwich
