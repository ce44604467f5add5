// A compiled condition reduced on a page: its steps run by the evaluator of the compiled
// expressions on a reduction stack of their own, exactly as the tokens of the text are reduced
// (the tests' reference); an operand or a group's inside evaluated through its compiled
// expression.

#include <algorithm>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/evaluation/compiled_condition.h"
#include "language/interpreter/evaluation/guardless_steps.h"
#include "language/interpreter/evaluation/nesting_guard.h"
#include "language/interpreter/evaluation/small_stack.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/fault.h"

namespace bromwich {

// Owned by one evaluation of a compiled condition whose text holds the marker: a marker among
// the tokens ends the innermost reduction there, and the one around it reads on. The token stack of
// the reduction holds whole token lists: each range is read in place from its end (the order in
// which the cut's stack hands the tokens back), and a nested group's list goes on top of what is
// left.
struct ClsCode::CompiledConditionStacks {
  struct Range {
    const CompiledConditionToken* first;
    const CompiledConditionToken* end;  // one past the next token to pop
  };
  struct Entry {
    ComplexValue value;
    bool truth;
  };
  SmallStack<Range, 8> ranges;
  std::size_t rangeCount = 0;
  SmallStack<Entry, 16> values;

  void PushTokens(const CompiledCondition& condition) {
    const CompiledConditionToken* const first = condition.Tokens.data();
    ranges.Push(Range{first, first + condition.Tokens.size()});
    ++rangeCount;
  }
  const CompiledConditionToken& PopToken() {
    while (rangeCount > 0) {
      Range& top = ranges.Top();
      if (top.end != top.first) return *--top.end;
      ranges.Pop();
      --rangeCount;
    }
    throw LanguageFault(FaultKind::OutOfRange, "condition stack empty");
  }
  void PushValue(ComplexValue value, bool truth) { values.Push(Entry{value, truth}); }
  ComplexValue PopValue(bool& truth) {
    if (values.Empty()) throw LanguageFault(FaultKind::OutOfRange, "condition stack empty");
    const Entry entry = values.Pop();
    truth = entry.truth;
    return entry.value;
  }
};

bool ClsCode::ReduceGuardless(const CompiledCondition& condition, bool& ok, bool& truth) {
  using Form = CompiledCondition::Form;
  if (condition.Shape == Form::General || !condition.Cuts) return false;
  const bool binary = condition.Shape == Form::Binary;
  const CompiledExpression& right = *condition.Tokens[binary ? 3 : 1].Expression;
  const CompiledExpression* const left = binary ? condition.Tokens[2].Expression : nullptr;
  InterpreterContext& context = *context_;
  if (!RunsGuardless(context, this, right) || (left && !RunsGuardless(context, this, *left))) {
    return false;
  }
  // The condition's guard, then each operand's own under it.
  const long inner = (context.ExpressionDepth == 0 ? 0 : context.EvaluationWork) +
                     static_cast<long>(condition.Work) + 1;
  const int nesting = std::max(right.Nesting, left ? left->Nesting : 0);
  if (context.EvaluationDepth + 1 + nesting > kMaxEvaluationDepth ||
      inner + right.Work + (left ? left->Work : 0) > kMaxEvaluationWork) {
    return false;
  }
  const auto take = [&](const CompiledExpression& operand, long base, ComplexValue& value)
      __attribute__((always_inline)) {
    if (!operand.OneRead) return TakeGuardless(operand, base, value);
    const bool taken = TakeOneRead(operand, value);
    context.EvaluationWork = base + operand.Work;
    return taken;
  };
  ok = false;
  ComplexValue r, l;
  if (!take(right, inner, r)) return true;
  if (!left) {
    truth = ConditionTruth(r);
    ok = true;
    return true;
  }
  if (!take(*left, inner + right.Work, l)) return true;
  const ComplexValue d = ComplexSub(l, r);
  truth = OperatorTruth(condition.Tokens[1].Operator, d, ConditionTruth(l), ConditionTruth(r));
  ok = true;
  return true;
}

bool ClsCode::EvaluateCondition(const CompiledCondition& condition, bool& truth) {
  using Form = CompiledCondition::Form;
  return GuardedCondition([&] {
    bool ok = false;
    if (ReduceGuardless(condition, ok, truth)) return ok;
    NestingGuard guard(*context_, condition.Work);
    if (!condition.Cuts) return false;
    // The reduction of the short forms, step by step as on the stack: the tokens from the last.
    if (condition.Shape == Form::Single) {
      ComplexValue value;
      if (!RunCompiled(*condition.Tokens[1].Expression, value)) return false;
      truth = ConditionTruth(value);
      return true;
    }
    if (condition.Shape == Form::Binary) {
      ComplexValue right, left;
      if (!RunCompiled(*condition.Tokens[3].Expression, right) ||
          !RunCompiled(*condition.Tokens[2].Expression, left)) {
        return false;
      }
      const ComplexValue d = ComplexSub(left, right);
      truth = OperatorTruth(condition.Tokens[1].Operator, d, ConditionTruth(left),
                            ConditionTruth(right));
      return true;
    }
    if (!condition.Steps) {
      CompiledConditionStacks stacks;
      stacks.PushTokens(condition);
      return ReduceCompiled(stacks, truth);
    }
    ConditionReduction reduction;
    if (!RunConditionSteps(*condition.Steps, reduction)) return false;
    truth = reduction.truth;
    return true;
  });
}

bool ClsCode::ReduceGroup(const CompiledConditionToken& group, ConditionReduction& reduction) {
  ComplexValue value;
  bool arithmetic = false;
  {
    QuietAttempt quiet(*context_);
    arithmetic = RunCompiled(*group.Expression, value);
  }
  if (arithmetic) {
    reduction.Push(value, ConditionTruth(value));
    return true;
  }
  NestingGuard guard(*context_, group.Inside.size());
  const CompiledCondition& nested = NestedCondition(*context_, group);
  if (!nested.Cuts) return false;
  // The nested steps run on the same stack: what they leave under their verdict stays.
  if (!RunConditionSteps(*nested.Steps, reduction)) return false;
  const bool inner = reduction.truth;
  reduction.Push(ComplexValue{inner ? 1.0 : 0.0, 0.0}, inner);
  return true;
}

bool ClsCode::ReduceCompiled(CompiledConditionStacks& stacks, bool& truth) {
  for (;;) {
    const CompiledConditionToken& token = stacks.PopToken();
    switch (token.Kind) {
      case ConditionTokenKind::Marker:
        stacks.PopValue(truth);
        return true;
      case ConditionTokenKind::Group: {
        ComplexValue value;
        bool arithmetic = false;
        {
          QuietAttempt quiet(*context_);
          arithmetic = RunCompiled(*token.Expression, value);
        }
        if (arithmetic) {
          stacks.PushValue(value, ConditionTruth(value));
          break;
        }
        NestingGuard guard(*context_, token.Inside.size());
        const CompiledCondition& nested = NestedCondition(*context_, token);
        if (!nested.Cuts) return false;
        stacks.PushTokens(nested);
        bool inner = false;
        if (!ReduceCompiled(stacks, inner)) return false;
        stacks.PushValue(ComplexValue{inner ? 1.0 : 0.0, 0.0}, inner);
        break;
      }
      case ConditionTokenKind::Operator: {
        bool x = false, y = false;
        const ComplexValue left = stacks.PopValue(x);
        if (token.Operator == ConditionOperator::Not) {
          stacks.PushValue(left, !x);
          break;
        }
        const ComplexValue right = stacks.PopValue(y);
        const ComplexValue d = ComplexSub(left, right);
        stacks.PushValue(d, OperatorTruth(token.Operator, d, x, y));
        break;
      }
      case ConditionTokenKind::Operand: {
        ComplexValue value;
        if (!RunCompiled(*token.Expression, value)) return false;
        stacks.PushValue(value, ConditionTruth(value));
        break;
      }
    }
  }
}

}  // namespace bromwich
