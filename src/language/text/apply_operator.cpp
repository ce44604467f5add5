/*
 * Applies one arithmetic operator in place and turns a language fault into a false answer; other
 * exceptions pass through.
 */
#include "language/text/apply_operator.h"

#include "language/text/fault.h"

namespace bromwich {

bool ApplyOperator(char32_t op, ComplexValue& left, ComplexValue right) {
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
    // A throwing operation assigns nothing, so after 1/0 left would still hold 1 without this
    // reset.
    left = ComplexValue{};
    return false;
  }
}

}  // namespace bromwich
