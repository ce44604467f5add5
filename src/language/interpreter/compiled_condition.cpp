/*
 * Turns the text of a condition into a token list whose operands are already compiled, so later
 * use needs no new cutting. CompileCondition cuts, classifies and compiles, then marks the two
 * simplest token patterns in Shape. A parenthesised group has its inside compiled as an expression
 * at once, and as a condition only when NestedCondition first asks for it; the result is then kept
 * in the token.
 */
#include "language/interpreter/compiled_condition.h"

#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/fault.h"

namespace bromwich {

namespace {

// The condition owns the expression. The plain pointer stays good while Expressions grows, because
// growth moves the unique_ptr and not the object it holds.
const CompiledExpression* Keep(InterpreterContext& context, CompiledCondition& condition,
                               TextView text) {
  condition.Expressions.push_back(
      std::make_unique<CompiledExpression>(CompileExpression(context, text), condition.Arena));
  return condition.Expressions.back().get();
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
  // A text that cannot be cut still gives a record, with Work set but no tokens, so Cuts has to be
  // looked at first.
  if (!condition->Cuts) return condition;
  condition->Tokens.reserve(tokens.size());
  for (Text& piece : tokens) {
    CompiledConditionToken& token = condition->Tokens.emplace_back();
    token.Kind = ClassifyConditionToken(piece, token.Operator);
    if (token.Kind == ConditionTokenKind::Operand) {
      token.Expression = Keep(context, *condition, piece);
    } else if (token.Kind == ConditionTokenKind::Group) {
      token.Inside = Text(TextView(piece).substr(1, piece.size() - 2));
      token.Expression = Keep(context, *condition, token.Inside);
    }
  }
  const auto kind = [&condition](std::size_t k) { return condition->Tokens[k].Kind; };
  const std::size_t count = condition->Tokens.size();
  // Token 0 is the marker, so a lone operand makes two tokens and an operator with two operands
  // makes four, the operator standing ahead of both.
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

const CompiledCondition& NestedCondition(InterpreterContext& context,
                                         const CompiledConditionToken& group) {
  if (!group.Nested) group.Nested = CompileCondition(context, group.Inside);
  return *group.Nested;
}

}  // namespace bromwich
