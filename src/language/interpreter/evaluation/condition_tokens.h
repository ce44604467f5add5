#pragma once
// The pieces of a condition that depend only on its text: the cut at the operator forms into a
// postfix list of tokens (one precedence level per row of the operator table) and what each
// token is. The compiled conditions, the failure diagnosis and the tests' reference reduction
// from the text read them.

#include <cstdint>
#include <exception>
#include <vector>

#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/complex_value.h"
#include "language/text/fault.h"
#include "language/text/text.h"

namespace bromwich {

// Separates nested condition evaluations on the token stack.
inline constexpr TextView kConditionMarker = U"@Top@";

enum class ConditionOperator : std::uint8_t {
  And,
  Or,
  Not,
  Equal,
  NotEqual,
  Less,
  LessOrEqual,
  Greater,
  GreaterOrEqual
};

// What a popped token is, in the order the reduction asks.
enum class ConditionTokenKind : std::uint8_t {
  Marker,    // kConditionMarker: ends a (nested) reduction
  Group,     // one parenthesised group: arithmetic, else a nested condition
  Operator,  // a canonical operator form
  Operand,   // an expression
};

// The kind of a token; for an Operator, which one into `op`.
ConditionTokenKind ClassifyConditionToken(TextView token, ConditionOperator& op);

// Pushes the postfix tokens of `text` from operator row `row` on: false on unbalanced
// parentheses; parentheses nested deeper than kMaxParenthesisDepth throw NestingTooDeep.
bool CutCondition(const ReservedWordTable& tables, TextView text, std::size_t row,
                  std::vector<Text>& tokens);

// The truth of x `op` y from d = x − y, or of the logical operators from the truths of x and y.
bool OperatorTruth(ConditionOperator op, ComplexValue d, bool x, bool y);

inline bool ConditionTruth(ComplexValue v) { return v.re != 0.0; }

// Keeps the messages of an attempt whose failure is expected from being shown.
class QuietAttempt {
 public:
  explicit QuietAttempt(InterpreterContext& context) : context_(context) {
    ++context_.QuietMessages;
  }
  ~QuietAttempt() { --context_.QuietMessages; }
  QuietAttempt(const QuietAttempt&) = delete;
  QuietAttempt& operator=(const QuietAttempt&) = delete;

 private:
  InterpreterContext& context_;
};

// Runs a condition's reduction with every fault but a stop turned into failure.
template <typename Reduce>
bool GuardedCondition(Reduce reduce) {
  return FailOnFault(reduce);
}

}  // namespace bromwich
