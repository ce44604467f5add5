// Conditions (If, ElseIf, Do/Loop While/Until, Case values, Boolean()): the text is cut at the
// operator forms into a postfix list on the page's token stack, one precedence level per row of
// the operator table, and reduced on the page's value stack.

#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/nesting_guard.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/expression_scan.h"
#include "language/text/fault.h"

namespace bromwich {

namespace {

const Text kTopMarker = U"@Top@";

// A token that is one parenthesised group: its first "(" is closed by its last character.
bool IsOneGroup(const Text& token) {
  if (token.size() < 2 || token[0] != U'(') return false;
  int depth = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] == U'(') {
      ++depth;
    } else if (token[i] == U')' && --depth == 0) {
      return i + 1 == token.size();
    }
  }
  return false;
}

bool Truth(ComplexValue v) { return v.re != 0.0; }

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

// Truth of "x op y" from d = x − y, or of the logical operators from the truths of x and y.
bool OperatorTruth(const Text& canonical, ComplexValue d, bool x, bool y) {
  if (EqualsIgnoreCase(canonical, U".And.")) return x && y;
  if (EqualsIgnoreCase(canonical, U".Or.")) return x || y;
  if (EqualsIgnoreCase(canonical, U".EQ.")) return d.re == 0.0 && d.im == 0.0;
  if (EqualsIgnoreCase(canonical, U".NE.")) return d.re != 0.0 || d.im != 0.0;
  if (EqualsIgnoreCase(canonical, U".LT.")) return d.re < 0.0;
  if (EqualsIgnoreCase(canonical, U".LE.")) return d.re <= 0.0;
  if (EqualsIgnoreCase(canonical, U".GT.")) return d.re > 0.0;
  return d.re >= 0.0;  // ".GE."
}

// The canonical operator the token is, or nullptr.
const Text* CanonicalOperator(const ReservedWordTable& tables, const Text& token) {
  for (const OperatorRow& row : tables.Operators) {
    if (EqualsIgnoreCase(token, row.Canonical)) return &row.Canonical;
  }
  return nullptr;
}

}  // namespace

void ClsCode::PushToken(const Text& token) { tokenStack_.push_back(token); }

Text ClsCode::PopToken() {
  if (tokenStack_.empty()) throw LanguageFault(FaultKind::OutOfRange, "condition stack empty");
  Text token = std::move(tokenStack_.back());
  tokenStack_.pop_back();
  return token;
}

void ClsCode::PushValue(ComplexValue value, bool truth) {
  valueStack_.push_back(value);
  truthStack_.push_back(truth ? -1 : 0);
}

ComplexValue ClsCode::PopValue(bool& truth) {
  if (valueStack_.empty()) throw LanguageFault(FaultKind::OutOfRange, "condition stack empty");
  const ComplexValue value = valueStack_.back();
  truth = truthStack_.back() != 0;
  valueStack_.pop_back();
  truthStack_.pop_back();
  return value;
}

void ClsCode::ResetStacks() {
  tokenStack_.clear();
  valueStack_.clear();
  truthStack_.clear();
}

bool ClsCode::EvaluateCondition(TextView text, bool& truth) {
  ResetStacks();
  try {
    NestingGuard guard(*context_, text.size());
    PushToken(kTopMarker);
    if (!ConditionToPostfix(text, 0)) return false;
    return ReducePostfix(truth);
  } catch (const LanguageFault& fault) {
    if (fault.kind() == FaultKind::Stopped) throw;
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

bool ClsCode::ConditionToPostfix(TextView text, int row) {
  const auto& operators = ReservedWords(*context_).Operators;
  const int lastRow = static_cast<int>(operators.size()) - 1;
  const OperatorRow& form = operators[static_cast<std::size_t>(row)];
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
      PushToken(form.Canonical);
      before = rest.substr(0, hit.position);
      after = rest.substr(hit.position + form.Written.size());
      while (!after.empty() && IsBlank(after.front())) after.remove_prefix(1);
    }
    before = TrimmedView(before);
    if (row == lastRow) {
      PushToken(Text(before));
    } else if (!ConditionToPostfix(before, row + 1)) {
      return false;
    }
    rest = after;
  }
  return true;
}

bool ClsCode::ReducePostfix(bool& truth) {
  const ReservedWordTable& tables = ReservedWords(*context_);
  for (;;) {
    const Text token = PopToken();
    if (token == kTopMarker) {
      PopValue(truth);
      return true;
    }
    if (IsOneGroup(token)) {
      const TextView inside = TextView(token).substr(1, token.size() - 2);
      ComplexValue value;
      bool arithmetic = false;
      {
        QuietAttempt quiet(*context_);
        arithmetic = EvaluateSum(inside, value);
      }
      if (arithmetic) {
        PushValue(value, Truth(value));
        continue;
      }
      NestingGuard guard(*context_, inside.size());
      PushToken(kTopMarker);
      bool nested = false;
      if (!ConditionToPostfix(inside, 0) || !ReducePostfix(nested)) return false;
      PushValue(ComplexValue{nested ? 1.0 : 0.0, 0.0}, nested);
      continue;
    }
    if (const Text* op = CanonicalOperator(tables, token)) {
      bool x = false, y = false;
      const ComplexValue left = PopValue(x);
      if (EqualsIgnoreCase(*op, U".Not.")) {
        PushValue(left, !x);
        continue;
      }
      const ComplexValue right = PopValue(y);
      const ComplexValue d = ComplexSub(left, right);
      PushValue(d, OperatorTruth(*op, d, x, y));
      continue;
    }
    ComplexValue value;
    if (!EvaluateSum(token, value)) return false;
    PushValue(value, Truth(value));
  }
}

}  // namespace bromwich
