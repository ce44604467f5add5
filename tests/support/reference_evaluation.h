#pragma once
// The reference evaluation of expressions and conditions, straight from their text: what the
// compiled forms must reproduce (values, faults, messages and their order). Installed on a
// context (InterpreterContext::Reference), it evaluates every expression and condition of every
// page, the arguments of built-in and matrix functions and the Function pages they call included.

#include "language/interpreter/evaluation/text_evaluation.h"

namespace bromwich::test {

class ReferenceEvaluation : public TextEvaluation {
 public:
  // "+"/"-", then "*"/"/", then "^", then terms (built-in function, matrix function, Function
  // page, primary). A sign may stand only at the start of a (sub)expression; every operator
  // associates to the left.
  bool Sum(ClsCode& page, TextView text, ComplexValue& value) override;
  // The text is cut at the operator forms into a postfix list on a token stack and reduced on a
  // value stack; both stacks belong to the one evaluation.
  bool Condition(ClsCode& page, TextView text, bool& truth) override;
};

}  // namespace bromwich::test
