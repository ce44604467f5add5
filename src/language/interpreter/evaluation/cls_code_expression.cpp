// The entries of expression evaluation: a text through its compiled form (kept by the context's
// expression cache), and the pieces the compiled steps share (a Function page call, a variable
// read once its name was found).

#include "language/interpreter/cls_code.h"
#include "language/interpreter/evaluation/compiled_expression.h"
#include "language/interpreter/evaluation/nesting_guard.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/fault.h"
#include "language/text/subscript.h"

namespace bromwich {

// Evaluates expression texts to complex numbers and reads variables that a search has located.
// ACalcu hands its text to EvaluateSum, sets re and im only on success and turns a std::exception
// into false, whereas EvaluateSum lets exceptions pass to its caller. A Reference in the context
// takes the place of the compiled route.
bool ClsCode::ACalcu(TextView text, double& re, double& im) {
  try {
    ComplexValue value;
    if (!EvaluateSum(text, value)) return false;
    re = value.re;
    im = value.im;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool ClsCode::EvaluateSum(TextView text, ComplexValue& value) {
  if (context_->Reference) return context_->Reference->Sum(*this, text, value);
  return RunCompiled(context_->Expressions.Get(*context_, text), value);
}

bool ClsCode::CallPageWithArguments(ClsCode& callee, const std::vector<Text>& arguments,
                                    ComplexValue& value) {
  // Held until the callee returns or throws, so the whole page call runs under it.
  PageRunGuard guard(*context_);
  return CallWithArgumentTexts(callee, arguments, value);
}

bool ClsCode::ReadFoundVariable(const VariableSearchResult& found, SubscriptSource& subscripts,
                                ComplexValue& value) {
  // A Value carries its result in found; the other kinds are read through Owner, which must
  // therefore not be null.
  if (found.Kind == VariableKind::None || (found.Kind != VariableKind::Value && !found.Owner)) {
    return false;
  }
  if (found.Kind == VariableKind::Value) {
    value = found.Value;
    return true;
  }
  // A position of -1 means that no element was named. Subscripts are evaluated in order and only
  // as far as the type needs; their imaginary parts are ignored.
  std::int16_t position = -1;
  std::int16_t i = 0, j = 0;
  if (found.Kind == VariableKind::Element) {
    position = found.ElementPosition;
  } else if (found.Type != MemoryType::Scalar) {
    ComplexValue subscript;
    if (!subscripts.Evaluate(0, subscript)) return false;
    i = RoundToInt16(subscript.re);
    if (found.Type == MemoryType::Matrix) {
      if (!subscripts.Evaluate(1, subscript)) return false;
      j = RoundToInt16(subscript.re);
    }
  }
  return found.Owner->AVariableValueDirectGet(found.MemoryIndex, i, j, position, value);
}

}  // namespace bromwich
