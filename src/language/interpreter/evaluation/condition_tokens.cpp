/*
 * Cuts a condition's text into a token list, tells what a token is and computes what an operator
 * yields. CutCondition handles one operator row per recursion level and pushes an operator ahead
 * of both its sides, so a reader taking tokens from the back meets the operands first.
 * ClassifyConditionToken then sorts each token, and OperatorTruth turns a difference or two truths
 * into the result.
 */
#include "language/interpreter/evaluation/condition_tokens.h"

#include "language/interpreter/evaluation/nesting_guard.h"
#include "language/text/expression_scan.h"
#include "language/text/fault.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

// A token that is one parenthesised group: its first "(" is closed by its last character.
bool IsOneGroup(TextView token) {
  if (token.size() < 2 || token[0] != U'(') return false;
  int depth = 0;
  // The first return to depth 0 decides: "(a)+(b)" gets there at index 2 of 7 characters and is no
  // group, "(a+(b))" only at its end.
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] == U'(') {
      ++depth;
    } else if (token[i] == U')' && --depth == 0) {
      return i + 1 == token.size();
    }
  }
  return false;
}

// The canonical forms of the operator table's rows.
struct CanonicalForm {
  TextView text;
  ConditionOperator op;
};

// An operator form pushed by CutCondition but absent here would be classified as an operand.
constexpr CanonicalForm kCanonicalForms[] = {
    {U".And.", ConditionOperator::And},          {U".Or.", ConditionOperator::Or},
    {U".Not.", ConditionOperator::Not},          {U".EQ.", ConditionOperator::Equal},
    {U".NE.", ConditionOperator::NotEqual},      {U".LT.", ConditionOperator::Less},
    {U".LE.", ConditionOperator::LessOrEqual},   {U".GT.", ConditionOperator::Greater},
    {U".GE.", ConditionOperator::GreaterOrEqual}};

}  // namespace

ConditionTokenKind ClassifyConditionToken(TextView token, ConditionOperator& op) {
  if (token == kConditionMarker) return ConditionTokenKind::Marker;
  if (IsOneGroup(token)) return ConditionTokenKind::Group;
  for (const CanonicalForm& form : kCanonicalForms) {
    if (EqualsIgnoreCase(token, form.text)) {
      op = form.op;
      return ConditionTokenKind::Operator;
    }
  }
  return ConditionTokenKind::Operand;
}

bool CutCondition(const ReservedWordTable& tables, TextView text, std::size_t row,
                  std::vector<Text>& tokens) {
  // The table needs at least one row, or this subtraction wraps around.
  const std::size_t lastRow = tables.Operators.size() - 1;
  const OperatorRow& form = tables.Operators[row];
  // Several operators of one row associate to the right: the part after each is split again
  // with the same row, which this loop does in place of a recursion.
  TextView rest = text;
  while (!rest.empty()) {
    int depth = 0;
    const ScanHit hit = FindWord(rest, form.Written, depth);
    if (depth > kMaxParenthesisDepth) {
      throw LanguageFault(FaultKind::NestingTooDeep, "parentheses nested too deep");
    }
    if (hit.result == ScanResult::Unbalanced) return false;
    TextView before = rest;
    TextView after;
    if (hit.result == ScanResult::Found) {
      // For "a.And.b" this gives .And., a, b; for "a.And.b.And.c" it gives .And., a, .And., b, c,
      // which groups as a and (b and c).
      tokens.push_back(form.Canonical);
      before = rest.substr(0, hit.position);
      after = rest.substr(hit.position + form.Written.size());
      while (!after.empty() && IsBlank(after.front())) after.remove_prefix(1);
    }
    before = TrimmedView(before);
    if (row == lastRow) {
      tokens.emplace_back(before);
    } else if (!CutCondition(tables, before, row + 1, tokens)) {
      // Tokens pushed before the failure stay in the list.
      return false;
    }
    rest = after;
  }
  return true;
}

bool OperatorTruth(ConditionOperator op, ComplexValue d, bool x, bool y) {
  switch (op) {
    case ConditionOperator::And:
      return x && y;
    case ConditionOperator::Or:
      return x || y;
    // Equality looks at both parts, the orderings at the real part alone: for d = 0 + 1i Equal is
    // false, while LessOrEqual and GreaterOrEqual are true.
    case ConditionOperator::Equal:
      return d.re == 0.0 && d.im == 0.0;
    case ConditionOperator::NotEqual:
      return d.re != 0.0 || d.im != 0.0;
    case ConditionOperator::Less:
      return d.re < 0.0;
    case ConditionOperator::LessOrEqual:
      return d.re <= 0.0;
    case ConditionOperator::Greater:
      return d.re > 0.0;
    case ConditionOperator::GreaterOrEqual:
    case ConditionOperator::Not:
      break;
  }
  return d.re >= 0.0;
}

}  // namespace bromwich
