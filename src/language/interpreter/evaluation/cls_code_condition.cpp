// A condition (If, ElseIf, Do/Loop While/Until, Case values, Boolean()) given as text: compiled
// and reduced as a compiled condition.

#include "language/interpreter/cls_code.h"
#include "language/interpreter/evaluation/compiled_condition.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich {

bool ClsCode::EvaluateCondition(TextView text, bool& truth) {
  if (context_->Reference) return context_->Reference->Condition(*this, text, truth);
  return EvaluateCondition(*context_->Conditions.Get(*context_, text), truth);
}

}  // namespace bromwich
