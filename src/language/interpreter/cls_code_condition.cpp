// Conditions (If, ElseIf, Do/Loop While/Until, Case values, Boolean()) from their text: the text
// is cut at the operator forms into a postfix list on a token stack and reduced on a value stack;
// both stacks belong to the one evaluation.

#include <vector>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/compiled_condition.h"
#include "language/interpreter/condition_tokens.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/nesting_guard.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/fault.h"

namespace bromwich {

// Owned by one EvaluateCondition call: nothing else pushes onto them or resets them.
struct ClsCode::ConditionStacks {
  // Shared by a condition and the groups nested in it; a marker at the bottom of each level keeps
  // a nested reduction from taking outer tokens.
  std::vector<Text> tokens;  // top = back
  std::vector<ComplexValue> values;
  std::vector<bool> truths;  // beside values

  Text PopToken() {
    if (tokens.empty()) throw LanguageFault(FaultKind::OutOfRange, "condition stack empty");
    Text token = std::move(tokens.back());
    tokens.pop_back();
    return token;
  }
  void PushValue(ComplexValue value, bool truth) {
    values.push_back(value);
    truths.push_back(truth);
  }
  ComplexValue PopValue(bool& truth) {
    // truths grows and shrinks with values, so testing one of them for emptiness covers both.
    if (values.empty()) throw LanguageFault(FaultKind::OutOfRange, "condition stack empty");
    const ComplexValue value = values.back();
    truth = truths.back();
    values.pop_back();
    truths.pop_back();
    return value;
  }
};

bool ClsCode::EvaluateCondition(TextView text, bool& truth) {
  // Without built tables, or with compiled expressions disabled, the text itself is cut and
  // reduced.
  if (context_->Expressions.Enabled && context_->TablesBuilt) {
    return EvaluateCondition(*CompileCondition(*context_, text), truth);
  }
  return EvaluateConditionText(text, truth);
}

bool ClsCode::EvaluateConditionText(TextView text, bool& truth) {
  return GuardedCondition([&] {
    ConditionStacks stacks;
    NestingGuard guard(*context_, text.size());
    // The marker goes in before the cut because it is what ends a successful ReducePostfix.
    stacks.tokens.emplace_back(kConditionMarker);
    if (!CutCondition(ReservedWords(*context_), text, 0, stacks.tokens)) return false;
    return ReducePostfix(stacks, truth);
  });
}

// Tokens come off the back, so the last one pushed is handled first; the truth on top of the value
// stack when the marker appears is the result.
bool ClsCode::ReducePostfix(ConditionStacks& stacks, bool& truth) {
  for (;;) {
    const Text token = stacks.PopToken();
    ConditionOperator op = ConditionOperator::And;
    switch (ClassifyConditionToken(token, op)) {
      case ConditionTokenKind::Marker:
        stacks.PopValue(truth);
        return true;
      case ConditionTokenKind::Group: {
        const TextView inside = TextView(token).substr(1, token.size() - 2);
        ComplexValue value;
        bool arithmetic = false;
        {
          // A group is tried as arithmetic first: (A+1) yields its value, while (A>1), which has
          // no arithmetic reading, is cut as a condition below.
          QuietAttempt quiet(*context_);
          arithmetic = EvaluateSum(inside, value);
        }
        if (arithmetic) {
          stacks.PushValue(value, ConditionTruth(value));
          break;
        }
        NestingGuard guard(*context_, inside.size());
        // A second marker above the waiting outer tokens ends the nested reduction, which takes
        // its own result off the value stack; that result is then pushed back as 1 or 0.
        stacks.tokens.emplace_back(kConditionMarker);
        bool nested = false;
        if (!CutCondition(ReservedWords(*context_), inside, 0, stacks.tokens) ||
            !ReducePostfix(stacks, nested)) {
          return false;
        }
        stacks.PushValue(ComplexValue{nested ? 1.0 : 0.0, 0.0}, nested);
        break;
      }
      case ConditionTokenKind::Operator: {
        bool x = false, y = false;
        // The left operand is on top, so the right one must have been reduced earlier: for 5 > 3,
        // left is 5, right is 3 and d is 2.
        const ComplexValue left = stacks.PopValue(x);
        if (op == ConditionOperator::Not) {
          // Not takes a single operand and flips only its truth; the number beside it stays.
          stacks.PushValue(left, !x);
          break;
        }
        const ComplexValue right = stacks.PopValue(y);
        const ComplexValue d = ComplexSub(left, right);
        stacks.PushValue(d, OperatorTruth(op, d, x, y));
        break;
      }
      case ConditionTokenKind::Operand: {
        ComplexValue value;
        if (!EvaluateSum(token, value)) return false;
        stacks.PushValue(value, ConditionTruth(value));
        break;
      }
    }
  }
}

}  // namespace bromwich
