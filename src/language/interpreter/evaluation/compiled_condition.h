#pragma once
// The compiled form of a condition: its postfix tokens cut once from the text, each classified,
// an operand or a group's inside held as a compiled expression, and the whole as the steps of a
// compiled expression (the tokens from the last): the reduction over them takes exactly the
// steps of the reduction from the text (the tests' reference) on a stack of its own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "language/interpreter/evaluation/compiled_arena.h"
#include "language/interpreter/evaluation/compiled_expression.h"
#include "language/interpreter/evaluation/condition_tokens.h"
#include "language/interpreter/evaluation/small_stack.h"
#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;
class CompiledCondition;

struct CompiledConditionToken {
  ConditionTokenKind Kind = ConditionTokenKind::Operand;
  ConditionOperator Operator = ConditionOperator::And;
  // Operand: the token; Group: the text inside the parentheses.
  const CompiledExpression* Expression = nullptr;
  // Group: the inside as a nested condition, cut at its first use.
  Text Inside;
  mutable std::shared_ptr<const CompiledCondition> Nested;
};

class CompiledCondition {
 public:
  CompiledCondition() = default;
  CompiledCondition(const CompiledCondition&) = delete;
  CompiledCondition& operator=(const CompiledCondition&) = delete;

  // False when the cut fails (unbalanced or too deeply nested parentheses): the condition then
  // fails without evaluating anything.
  bool Cuts = false;
  std::size_t Work = 0;  // characters of the text, for the nesting guard
  // In the order the cut pushes them; the first is the marker.
  std::vector<CompiledConditionToken> Tokens;

  // Tokens of a form reduced without the stacks: marker and one operand (Single), or marker, a
  // binary operator and its two operands (Binary).
  enum class Form : std::uint8_t { General, Single, Binary };
  Form Shape = Form::General;

  CompiledArena Arena;  // the blocks of the expressions (destroyed after them)
  std::vector<std::unique_ptr<CompiledExpression>> Expressions;
  // The reduction as steps (when the cut succeeds and the text holds no marker).
  std::unique_ptr<CompiledExpression> Steps;
};

// The stack of one reduction of a compiled condition, shared by its nested groups, and its truth.
struct ConditionReduction {
  struct Entry {
    ComplexValue value;
    bool truth;
  };
  SmallStack<Entry, 16> values;
  bool truth = false;

  void Push(ComplexValue value, bool truthOfIt) { values.Push(Entry{value, truthOfIt}); }
  ComplexValue Pop(bool& truthOfIt) {
    if (values.Empty()) [[unlikely]]
      Empty();
    const Entry entry = values.Pop();
    truthOfIt = entry.truth;
    return entry.value;
  }
  // The top's truth turned (Pop and Push of the same value).
  void Negate() {
    if (values.Empty()) [[unlikely]]
      Empty();
    values.Top().truth = !values.Top().truth;
  }
  [[noreturn]] static void Empty();  // the fault of a pop from no values
};

using CompiledConditionPtr = std::shared_ptr<const CompiledCondition>;

// Compiles the text as EvaluateCondition reads it; uses only the context's reserved-word tables.
CompiledConditionPtr CompileCondition(InterpreterContext& context, TextView text);

// The nested condition of a group token, compiled now when it was not yet.
const CompiledCondition& NestedCondition(InterpreterContext& context,
                                         const CompiledConditionToken& group);

}  // namespace bromwich
