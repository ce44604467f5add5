/*
 * Cuts a condition text into classified tokens and turns them into steps that reduce it from the
 * last token to the marker. CompileCondition fills the tokens first, with operand expressions
 * placed in the condition's own arena; ReductionSteps then takes pointers into that finished list.
 * The inside of a group becomes a condition of its own only when NestedCondition first asks for
 * it, through the context's condition cache.
 */
#include "language/interpreter/evaluation/compiled_condition.h"

#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/fault.h"

namespace bromwich {

namespace {

// The returned pointer stays good while Expressions grows, since the vector moves the unique_ptr
// and not the expression it owns.
const CompiledExpression* Keep(InterpreterContext& context, CompiledCondition& condition,
                               TextView text) {
  condition.Expressions.push_back(
      std::make_unique<CompiledExpression>(CompileExpression(context, text), condition.Arena));
  return condition.Expressions.back().get();
}

// The tokens from the last, as the reduction pops them, one step each.
std::unique_ptr<CompiledExpression> ReductionSteps(CompiledCondition& condition) {
  using Op = CompiledStep::Op;
  CompiledExpression::Parts parts;
  std::vector<const CompiledExpression*> tests;
  std::vector<const CompiledConditionToken*> groups;
  // Marker, operator, operand, operand thus become Test, Test, Relate, Verdict: the values are
  // there before the operator that takes them.
  for (auto token = condition.Tokens.rbegin(); token != condition.Tokens.rend(); ++token) {
    CompiledStep& step = parts.Steps.emplace_back();
    switch (token->Kind) {
      case ConditionTokenKind::Marker:
        step.op = Op::Verdict;
        break;
      case ConditionTokenKind::Operand:
        step.op = Op::Test;
        // For Test and Group steps, node is an index into Tests or Groups, not into Nodes.
        step.node = static_cast<int>(tests.size());
        tests.push_back(token->Expression);
        break;
      case ConditionTokenKind::Group:
        step.op = Op::Group;
        step.node = static_cast<int>(groups.size());
        // The address of the token itself is kept, so Tokens must not grow or be reordered after
        // this.
        groups.push_back(&*token);
        break;
      case ConditionTokenKind::Operator:
        step.op = token->Operator == ConditionOperator::Not ? Op::Negate : Op::Relate;
        step.oper = static_cast<char32_t>(token->Operator);
        break;
    }
  }
  auto steps = std::make_unique<CompiledExpression>(std::move(parts), condition.Arena);
  steps->Tests = std::move(tests);
  steps->Groups = std::move(groups);
  return steps;
}

}  // namespace

CompiledConditionPtr CompileCondition(InterpreterContext& context, TextView text) {
  auto condition = std::make_shared<CompiledCondition>();
  condition->Work = text.size();
  std::vector<Text> tokens{Text(kConditionMarker)};
  try {
    condition->Cuts = CutCondition(ReservedWords(context), text, 0, tokens);
  } catch (const LanguageFault&) {
    condition->Cuts = false;  // nested too deep: a failure of the condition, as from the text
  }
  // A failed cut leaves no tokens or steps, only Work and Cuts for the caller to go by.
  if (!condition->Cuts) return condition;
  condition->Tokens.reserve(tokens.size());
  for (Text& piece : tokens) {
    CompiledConditionToken& token = condition->Tokens.emplace_back();
    token.Kind = ClassifyConditionToken(piece, token.Operator);
    if (token.Kind == ConditionTokenKind::Operand) {
      token.Expression = Keep(context, *condition, piece);
    } else if (token.Kind == ConditionTokenKind::Group) {
      // "(A=1)" has 5 characters, so 3 are taken from index 1: "A=1". The inside is compiled as an
      // expression now and its text kept for the nested condition.
      token.Inside = Text(TextView(piece).substr(1, piece.size() - 2));
      token.Expression = Keep(context, *condition, token.Inside);
    }
  }
  // The marker written in the text ends a reduction in the middle of the tokens, which the
  // steps do not take: such a condition is reduced from its tokens.
  if (text.find(kConditionMarker) == TextView::npos) condition->Steps = ReductionSteps(*condition);
  const auto kind = [&condition](std::size_t k) { return condition->Tokens[k].Kind; };
  const std::size_t count = condition->Tokens.size();
  // Only plain operands qualify; a group in either place leaves the form General.
  if (count == 2 && kind(0) == ConditionTokenKind::Marker &&
      kind(1) == ConditionTokenKind::Operand) {
    condition->Shape = CompiledCondition::Form::Single;
  } else if (count == 4 && kind(0) == ConditionTokenKind::Marker &&
             kind(1) == ConditionTokenKind::Operator &&
             condition->Tokens[1].Operator != ConditionOperator::Not &&
             kind(2) == ConditionTokenKind::Operand && kind(3) == ConditionTokenKind::Operand) {
    condition->Shape = CompiledCondition::Form::Binary;
  }
  return condition;
}

// Clears nothing: it throws, so that Pop and Negate never touch a missing entry.
void ConditionReduction::Empty() {
  throw LanguageFault(FaultKind::OutOfRange, "condition stack empty");
}

const CompiledCondition& NestedCondition(InterpreterContext& context,
                                         const CompiledConditionToken& group) {
  // The token shares ownership, so the returned reference holds for as long as the token does,
  // whatever the cache keeps.
  if (!group.Nested) group.Nested = context.Conditions.Get(context, group.Inside);
  return *group.Nested;
}

}  // namespace bromwich
