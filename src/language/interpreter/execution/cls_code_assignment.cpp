// Assignments: the destination of "destination = expression", the execution of an analysed
// assignment on its page, and the calculator's assignment into the page's own memories.

#include "language/interpreter/analysis/destination.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/evaluation/held_expression.h"
#include "language/interpreter/evaluation/nesting_guard.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/expression_scan.h"
#include "language/text/fault.h"
#include "language/text/subscript.h"
#include "language/text/text_scan.h"

namespace bromwich {

// Splits "A(3)" into the name A, a count of 1 and the subscript texts "3" and "0". A missing
// subscript becomes "0", so the count is what tells "A" from "A(0)". The destination is written
// after the last check, so a refused text leaves it unchanged.
bool ParseDestination(TextView text, Destination& destination) {
  // Nesting is limited before the text is parsed.
  if (MaxParenthesisDepth(text) > kMaxParenthesisDepth) return false;
  Text rest(text);
  Text name;
  std::vector<Text> subscripts;
  if (!ParseNameArgs(rest, false, name, subscripts) || subscripts.size() > 2) return false;
  if (name.empty()) return false;
  destination.Name = std::move(name);
  destination.SubscriptCount = static_cast<std::int16_t>(subscripts.size());
  destination.Subscript1 = subscripts.size() >= 1 ? std::move(subscripts[0]) : Text(U"0");
  destination.Subscript2 = subscripts.size() >= 2 ? std::move(subscripts[1]) : Text(U"0");
  return true;
}

bool ClsCode::StoreAtSubscripts(ClsCode& target, std::int16_t k, const AssignmentCode& code,
                                ComplexValue value) {
  const MemoryType type = target.memories_.at(static_cast<std::size_t>(k)).Type;
  ComplexValue subscript;
  if (!EvaluateSum(code.Subscript1, subscript)) return false;
  const std::int16_t i = RoundToInt16(subscript.re);
  std::int16_t j = 0;
  if (type == MemoryType::Matrix) {
    if (!EvaluateSum(code.Subscript2, subscript)) return false;
    j = RoundToInt16(subscript.re);
  }
  std::int16_t position = -1;
  return target.AzVariableValueDirectSet(k, i, j, position, value);
}

// Copies from this page's buffer, where the matrix function on the right-hand side left its array,
// even if target is another page. The number of dimensions must match. Elements are stored one at
// a time, so a refused element ends the copy with the earlier ones already changed.
bool ClsCode::CopyMatrixResult(ClsCode& target, std::int16_t k) {
  const MemoryType type = target.memories_.at(static_cast<std::size_t>(k)).Type;
  const MatrixResultBuffer& buffer = matrixResult_;
  if (buffer.Empty() || buffer.Dimensions() != SubscriptCount(type)) return false;
  for (int k1 = 0; k1 < buffer.Rows(); ++k1) {
    for (int k2 = 0; k2 < (type == MemoryType::Matrix ? buffer.Columns() : 1); ++k2) {
      std::int16_t position = -1;
      if (!target.AzVariableValueDirectSet(k, RoundToInt16(k1), RoundToInt16(k2), position,
                                           buffer.At(k1, k2))) {
        return false;
      }
    }
  }
  return true;
}

// Stores into memory k of target: a scalar directly, an array at the written subscripts or,
// without any, the whole matrix result.
bool ClsCode::StoreInMemory(ClsCode& target, std::int16_t k, const AssignmentCode& code,
                            ComplexValue value) {
  switch (target.memories_.at(static_cast<std::size_t>(k)).Type) {
    case MemoryType::Scalar:
      return target.SetElementZero(k, value);
    case MemoryType::Vector:
    case MemoryType::Matrix:
      // Without subscripts the value is not used: a matrix function gives −1 there, and its real
      // result is in the buffer.
      return code.SubscriptCount != 0 ? StoreAtSubscripts(target, k, code, value)
                                      : CopyMatrixResult(target, k);
  }
  return false;
}

// Stores through a parameter: its own value, the one element it is bound to, or the memory.
bool ClsCode::StoreInParameter(ArgumentBinding& binding, const AssignmentCode& code,
                               ComplexValue value) {
  if (binding.Kind == BindingKind::Value) {
    // A parameter passed by value has no memory behind it, so the assignment stays within the
    // binding and the caller sees nothing of it.
    binding.Value = value;
    return true;
  }
  if (!binding.Owner) return false;
  ClsCode& owner = *binding.Owner;
  const std::int16_t k = binding.MemoryIndex;
  const MemoryType type = owner.memories_.at(static_cast<std::size_t>(k)).Type;
  // Bound to one element, such as A(2) passed as an argument: the store goes to the position fixed
  // at the call, and subscripts in code play no part.
  if (type != MemoryType::Scalar && binding.ElementSubscripts == SubscriptCount(type)) {
    std::int16_t position = binding.ElementPosition;
    if (!owner.AzVariableValueDirectSet(k, 0, 0, position, value)) return false;
    // Keeps the binding's own copy equal to the element just stored.
    binding.Value = value;
    return true;
  }
  return StoreInMemory(owner, k, code, value);
}

// Without a held form, the right-hand side is evaluated from code.Expression.
bool ClsCode::ExecuteAssignment(const AssignmentCode& code, ComplexValue& value) {
  return ExecuteAssignment(code, ExpressionForm(), value);
}

// The right-hand side is evaluated before any destination subscript, and value is set after the
// store succeeds, so a failure leaves the caller's value alone. When the context has a Reference,
// the text is evaluated even if a compiled form exists.
bool ClsCode::ExecuteAssignment(const AssignmentCode& code, const ExpressionForm& form,
                                ComplexValue& value) {
  return FailOnFault([&] {
    ComplexValue result;
    // EvaluateHeld, inline: the right-hand side of every assignment line.
    const bool evaluated = form && !context_->Reference ? RunCompiled(form->Expression(), result)
                                                        : EvaluateSum(code.Expression, result);
    if (!evaluated || !StoreEvaluated(code, result)) return false;
    value = result;
    return true;
  });
}

// The meaning of code.Index depends on Kind: a memory of this page, a memory of the immediate
// page, or a parameter of this page. An index out of range throws from at() inside the guard.
bool ClsCode::StoreEvaluated(const AssignmentCode& code, ComplexValue result) {
  return FailOnFault([&] {
    bool stored = true;
    switch (code.Kind) {
      case AssignmentKind::Result:
        returnValue_ = result;
        break;
      case AssignmentKind::Memory:
        // A scalar of the page's own, in place; else as StoreInMemory places it.
        stored = memories_.at(static_cast<std::size_t>(code.Index)).Type == MemoryType::Scalar
                     ? SetElementZero(code.Index, result)
                     : StoreInMemory(*this, code.Index, code, result);
        break;
      case AssignmentKind::Global:
        stored = StoreInMemory(context_->ImmediatePage(), code.Index, code, result);
        break;
      case AssignmentKind::Parameter:
        stored =
            StoreInParameter(arguments_.at(static_cast<std::size_t>(code.Index)), code, result);
        break;
    }
    return stored;
  });
}

// Evaluates the expression and stores it in a memory of this page, creating a scalar if the name
// is new. Exceptions derived from std::exception become false, and re and im are written on
// success alone.
bool ClsCode::ACalcuWithMemoryStore(TextView expression, TextView destination, double& re,
                                    double& im) {
  try {
    const Text target = Trim(destination);
    Destination parsed;
    if (target.empty() || !ParseDestination(target, parsed)) return false;
    if (CheckReservedName(parsed.Name)) return false;
    std::int16_t k = FindMemory(parsed.Name);
    if (k < 0) {
      if (parsed.SubscriptCount > 0) return false;  // an array is declared before use
      // The scalar is created before the expression is evaluated, so it stays on the page even if
      // the evaluation fails.
      k = CreateMemory(parsed.Name, MemoryType::Scalar, 0, 0);
    }
    const AssignmentCode code{AssignmentKind::Memory, k,
                              parsed.SubscriptCount,  parsed.Subscript1,
                              parsed.Subscript2,      Trim(expression)};
    ComplexValue value;
    if (!ExecuteAssignment(code, value)) return false;
    re = value.re;
    im = value.im;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace bromwich
