// Assignments: the destination of "destination = expression", the execution of an analysed
// assignment on its page, and the calculator's assignment into the page's own memories.

#include "language/interpreter/cls_code.h"
#include "language/interpreter/destination.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/nesting_guard.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/expression_scan.h"
#include "language/text/fault.h"
#include "language/text/subscript.h"
#include "language/text/text_scan.h"

namespace bromwich {

// Parses where an assignment goes and carries out the store. ParseDestination splits the
// destination into a name and up to two subscript texts, which stay unevaluated until the store.
// ACalcuWithMemoryStore builds an AssignmentCode from that for one of this page's memories and
// passes it to ExecuteAssignment, which evaluates the expression first and then writes to the
// return value, a memory or an argument binding. An array store sets one subscripted element or,
// without subscripts, copies the matrixResult_ buffer.
bool ParseDestination(TextView text, Destination& destination) {
  if (MaxParenthesisDepth(text) > kMaxParenthesisDepth) return false;
  Text rest(text);
  Text name;
  std::vector<Text> subscripts;
  if (!ParseNameArgs(rest, false, name, subscripts) || subscripts.size() > 2) return false;
  if (name.empty()) return false;
  destination.Name = name;
  destination.SubscriptCount = static_cast<std::int16_t>(subscripts.size());
  // Unwritten subscripts become the text "0" while SubscriptCount keeps the written number: A(3)
  // gives count 1 with "3" and "0". Plain A gives count 0, which for an array means a whole-matrix
  // copy.
  destination.Subscript1 = subscripts.size() >= 1 ? subscripts[0] : Text(U"0");
  destination.Subscript2 = subscripts.size() >= 2 ? subscripts[1] : Text(U"0");
  return true;
}

// The subscripts are evaluated on this page even when target is another one; only the write goes
// to target.
bool ClsCode::StoreAtSubscripts(ClsCode& target, std::int16_t k, const AssignmentCode& code,
                                ComplexValue value) {
  const std::int16_t type = target.memories_.at(static_cast<std::size_t>(k)).Type;
  ComplexValue subscript;
  if (!EvaluateSum(code.Subscript1, subscript)) return false;
  const std::int16_t i = RoundToInt16(subscript.re);
  std::int16_t j = 0;
  if (type == 2) {
    if (!EvaluateSum(code.Subscript2, subscript)) return false;
    j = RoundToInt16(subscript.re);
  }
  std::int16_t position = -1;
  return target.AzVariableValueDirectSet(k, i, j, position, value);
}

// Copies this page's buffer, not target's. The buffer must have as many dimensions as the memory;
// elements it does not cover keep their old values, and a failing element leaves the earlier ones
// written.
bool ClsCode::CopyMatrixResult(ClsCode& target, std::int16_t k) {
  const std::int16_t type = target.memories_.at(static_cast<std::size_t>(k)).Type;
  const MatrixResultBuffer& buffer = matrixResult_;
  if (buffer.Empty() || buffer.Dimensions() != type) return false;
  for (int k1 = 0; k1 < buffer.Rows(); ++k1) {
    for (int k2 = 0; k2 < (type == 2 ? buffer.Columns() : 1); ++k2) {
      // The setter writes the computed position back through this variable, so it must start at -1
      // for each element; otherwise the second element would land on the first one's position.
      std::int16_t position = -1;
      if (!target.AzVariableValueDirectSet(k, RoundToInt16(k1), RoundToInt16(k2), position,
                                           buffer.At(k1, k2))) {
        return false;
      }
    }
  }
  return true;
}

bool ClsCode::ExecuteAssignment(const AssignmentCode& code, ComplexValue& value) {
  try {
    ComplexValue result;
    if (!EvaluateSum(code.Expression, result)) return false;
    bool stored = true;
    if (code.Kind == U"R") {
      returnValue_ = result;
    } else if (code.Kind == U"M" || code.Kind == U"G") {
      ClsCode& target = code.Kind == U"M" ? *this : context_->ImmediatePage();
      const std::int16_t k = code.Index;
      const std::int16_t type = target.memories_.at(static_cast<std::size_t>(k)).Type;
      std::int16_t position = 0;
      // A scalar is stored at position 0 directly, so written subscripts are neither evaluated nor
      // checked.
      if (type == 0) {
        stored = target.AzVariableValueDirectSet(k, 0, 0, position, result);
      } else if (type == 1 || type == 2) {
        stored = code.SubscriptCount != 0 ? StoreAtSubscripts(target, k, code, result)
                                          : CopyMatrixResult(target, k);
      }
    } else if (code.Kind == U"A") {
      ArgumentBinding& binding = arguments_.at(static_cast<std::size_t>(code.Index));
      if (binding.Kind == U"I") {
        binding.Value = result;
      } else {
        if (!binding.Owner) return false;
        ClsCode& owner = *binding.Owner;
        const std::int16_t k = binding.MemoryIndex;
        const std::int16_t type = owner.memories_.at(static_cast<std::size_t>(k)).Type;
        std::int16_t position = 0;
        if (type == 0) {
          stored = owner.AzVariableValueDirectSet(k, 0, 0, position, result);
        } else if ((type == 1 && binding.ElementSubscripts == 1) ||
                   (type == 2 && binding.ElementSubscripts == 2)) {
          // The binding stands for one element, so its fixed position overrides the subscripts 0,
          // 0, and the binding's own copy of the value follows once the store succeeds.
          position = binding.ElementPosition;
          stored = owner.AzVariableValueDirectSet(k, 0, 0, position, result);
          if (stored) binding.Value = result;
        } else if (type == 1 || type == 2) {
          stored = code.SubscriptCount != 0 ? StoreAtSubscripts(owner, k, code, result)
                                            : CopyMatrixResult(owner, k);
        }
      }
    } else {
      return false;
    }
    if (!stored) return false;
    value = result;
    return true;
  } catch (const LanguageFault& fault) {
    // A Stopped fault must reach the caller; other faults and standard exceptions become a plain
    // false, with value left unwritten.
    if (fault.kind() == FaultKind::Stopped) throw;
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

bool ClsCode::ACalcuWithMemoryStore(TextView expression, TextView destination, double& re,
                                    double& im) {
  try {
    const Text target = Trim(destination);
    Destination parsed;
    if (target.empty() || !ParseDestination(target, parsed)) return false;
    if (CheckReservedName(parsed.Name)) return false;
    std::int16_t k = -1;
    // Only this page's memories are searched, so an argument binding or another page's memory of
    // the same name is not used.
    for (std::size_t m = 0; m < memories_.size(); ++m) {
      if (SameName(*context_, memories_[m].Name, parsed.Name)) {
        k = static_cast<std::int16_t>(m);
        break;
      }
    }
    if (k < 0) {
      if (parsed.SubscriptCount > 0) return false;  // an array is declared before use
      // The memory is made before the expression is evaluated, so it stays, holding zero, when the
      // expression then fails.
      k = CreateMemory(parsed.Name, 0, 0, 0);
    }
    const AssignmentCode code{
        Text(U"M"),      k, parsed.SubscriptCount, parsed.Subscript1, parsed.Subscript2,
        Trim(expression)};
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
