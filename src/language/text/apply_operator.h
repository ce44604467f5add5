#pragma once
// One binary operator of an arithmetic expression (inline: the inner loop of every evaluation).

#include "language/text/complex_value.h"
#include "language/text/fault.h"

namespace bromwich {

// "+", "-", "*", "/" or "^" applied to left in place. Any fault makes left 0 and answers false;
// another character answers false.
inline bool ApplyOperator(char32_t op, ComplexValue& left, ComplexValue right) {
  try {
    switch (op) {
      case U'+':
        left = ComplexAdd(left, right);
        return true;
      case U'-':
        left = ComplexSub(left, right);
        return true;
      case U'*':
        left = ComplexMul(left, right);
        return true;
      case U'/':
        left = ComplexDiv(left, right);
        return true;
      case U'^':
        left = ComplexPow(left, right);
        return true;
      default:
        return false;
    }
  } catch (const LanguageFault&) {
    left = ComplexValue{};
    return false;
  }
}

}  // namespace bromwich
