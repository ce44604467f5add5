#pragma once
// An evaluation of expression and condition texts put in place of the compiled forms on one
// context: every expression, condition and record of every page is then handed to it as text.
// The product installs none; a reference evaluation to compare the compiled forms with does.

#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

class ClsCode;

class TextEvaluation {
 public:
  virtual ~TextEvaluation() = default;
  // ClsCode::EvaluateSum and ClsCode::EvaluateCondition on `page`, with the same contracts.
  virtual bool Sum(ClsCode& page, TextView text, ComplexValue& value) = 0;
  virtual bool Condition(ClsCode& page, TextView text, bool& truth) = 0;
};

}  // namespace bromwich
