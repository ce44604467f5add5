/*
 * Evaluates expressions and conditions by cutting their text anew at each call, with no compiled
 * form in between. An expression descends from sums through products and powers to single terms,
 * and a parenthesised inside or a subscript goes back through the page's own EvaluateSum. A
 * condition is cut into a token stack that is reduced on a value stack, where operands again go to
 * EvaluateSum. Failure travels up as false, while faults are thrown. The order of the steps is
 * part of the result, since it decides which fault or message comes first.
 */
#include "support/reference_evaluation.h"

#include <exception>
#include <vector>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/evaluation/builtin_functions.h"
#include "language/interpreter/evaluation/condition_tokens.h"
#include "language/interpreter/evaluation/matrix_functions.h"
#include "language/interpreter/evaluation/nesting_guard.h"
#include "language/interpreter/evaluation/operand_split.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/apply_operator.h"
#include "language/text/expression_scan.h"
#include "language/text/fault.h"
#include "language/text/text_scan.h"

namespace bromwich::test {

namespace {

// Holds nothing but the page and its context, so one reader serves one call and keeps no state
// between texts.
class TextReader {
 public:
  explicit TextReader(ClsCode& page) : page_(page), context_(page.Context()) {}

  bool Sum(TextView text, ComplexValue& value) {
    const TextView t = TrimmedView(text);
    NestingGuard guard(context_, t.size());
    if (t.empty()) return false;
    std::vector<Operand> operands;
    // The split's outcome is looked at only after the loop: operands cut before the split stopped
    // are evaluated first, so a failure or fault in one of them comes before the split's own.
    const SplitEnd end = SplitSumOperands(t, operands);
    ComplexValue sum;
    for (const Operand& operand : operands) {
      ComplexValue v;
      if (!Product(operand.text, v)) return false;
      // The first operand goes through the operator too, whereas Level takes an operand without an
      // operator as it is.
      if (!ApplyOperator(operand.op, sum, v)) return false;
    }
    if (end == SplitEnd::TooDeep) ThrowTooDeep();
    if (end == SplitEnd::Fails) return false;
    value = sum;
    return true;
  }

 private:
  // One level of left-associative binary operators from `set` over operands of `next`.
  template <typename Next>
  static bool Level(TextView text, TextView set, ComplexValue& value, Next next) {
    const TextView t = TrimmedView(text);
    if (t.empty()) return false;
    std::vector<Operand> operands;
    const SplitEnd end = SplitLevelOperands(t, set, operands);
    ComplexValue result;
    for (const Operand& operand : operands) {
      ComplexValue v;
      if (!next(operand.text, v)) return false;
      // Operator 0 marks the operand with nothing before it, which becomes the starting value. For
      // 8/2*4 the result runs 8, 4, 16.
      if (operand.op == 0) {
        result = v;
      } else if (!ApplyOperator(operand.op, result, v)) {
        return false;
      }
    }
    // Here a split that went too deep is an ordinary failure, unlike in Sum, which throws.
    if (end != SplitEnd::Complete) return false;
    value = result;
    return true;
  }

  bool Product(TextView text, ComplexValue& value) {
    return Level(text, U"*/", value, [this](TextView t, ComplexValue& v) { return Power(t, v); });
  }

  // Level works from the left, so 2^3^2 runs 2, 8, 64 and does not give 512.
  bool Power(TextView text, ComplexValue& value) {
    return Level(text, U"^", value, [this](TextView t, ComplexValue& v) { return Term(t, v); });
  }

  // Tries the readings of a term in a fixed order. Once a built-in or matrix function is
  // recognised, its call settles the term: a failing call returns false without trying the later
  // readings.
  bool Term(TextView text, ComplexValue& value) {
    const TextView t = TrimmedView(text);
    if (t.empty()) return false;
    if (t.back() == U')') {
      // The lookup and the call work on this copy, so t is still whole for the matrix lookup
      // below.
      Text arguments(t);
      const int row = FindBuiltinFunction(context_, arguments);
      if (row >= 0) return CallBuiltinFunction(page_, row, arguments, value);
      const int matrixRow = FindMatrixFunction(context_, t);
      if (matrixRow >= 0) {
        NestingGuard guard(context_, t.size());
        return CallMatrixFunction(page_, matrixRow, t, value);
      }
    }
    // False covers both a name without a page and a call that failed; either way the text is then
    // tried as a primary.
    if (FunctionPage(t, value)) return true;
    return Primary(t, value);
  }

  bool FunctionPage(TextView text, ComplexValue& value) {
    if (!context_.HasPageOtherThan(&page_) || text.empty() || text[0] == U'(') return false;
    Text rest(text);
    Text name;
    std::vector<Text> arguments;
    if (!ParseNameArgs(rest, false, name, arguments) || name.empty()) return false;
    ClsCode* callee = context_.FindPage(name, 0, &page_);
    if (!callee) return false;
    // Lives until the call in the return statement has finished, so it covers the whole run of the
    // called page.
    PageRunGuard guard(context_);
    return page_.CallWithArgumentTexts(*callee, arguments, value);
  }

  // Literals come before constants and constants before variables, so a variable that shares a
  // constant's name is not reached here.
  bool Primary(TextView text, ComplexValue& value) {
    if (const auto literal = ReadComplexLiteral(text)) {
      value = *literal;
      return true;
    }
    if (const auto constant = LookupConstant(context_, text)) {
      value = *constant;
      return true;
    }
    if (Variable(text, value)) return true;
    if (text.size() >= 2 && text.front() == U'(' && text.back() == U')') {
      Text inside(text);
      // The inside has to be shorter than the text, or the evaluation would call itself on the
      // same text again.
      if (StripParentheses(inside) && inside.size() < text.size()) {
        return page_.EvaluateSum(inside, value);
      }
    }
    return false;
  }

  bool Variable(TextView text, ComplexValue& value) {
    // A text that begins with "(" has an empty name, which no memory or parameter carries.
    if (text.empty() || text[0] == U'(') return false;
    Text rest(text);
    Text name;
    std::vector<Text> subscripts;
    if (!ParseNameArgs(rest, false, name, subscripts) || subscripts.size() > 2) return false;
    // Evaluates a subscript from its text only when the variable read asks for it, so the reader
    // decides the order in which subscript faults appear. A subscript that was not written counts
    // as 0: for a name with the one subscript 3, k = 0 gives 3 and k = 1 gives 0.
    class Written : public ClsCode::SubscriptSource {
     public:
      Written(ClsCode& page, const std::vector<Text>& texts) : page_(page), texts_(texts) {}
      bool Evaluate(int k, ComplexValue& v) override {
        const auto i = static_cast<std::size_t>(k);
        return page_.EvaluateSum(texts_.size() > i ? TextView(texts_[i]) : U"0", v);
      }

     private:
      ClsCode& page_;
      const std::vector<Text>& texts_;
    } written(page_, subscripts);
    return page_.ReadFoundVariable(page_.AzIsVariableSearch(name), written, value);
  }

  ClsCode& page_;
  InterpreterContext& context_;
};

// Owned by one condition's reduction: nothing else pushes onto them or resets them.
struct ConditionStacks {
  std::vector<Text> tokens;  // top = back
  std::vector<ComplexValue> values;
  // Same length as values at all times. The truth is stored separately because Not changes it
  // without touching the value.
  std::vector<bool> truths;  // beside values

  // An empty stack becomes a language fault here, because calling back() on an empty vector would
  // be undefined.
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
    if (values.empty()) throw LanguageFault(FaultKind::OutOfRange, "condition stack empty");
    const ComplexValue value = values.back();
    truth = truths.back();
    values.pop_back();
    truths.pop_back();
    return value;
  }
};

// Takes tokens from the back until it meets a marker, then hands out the truth on top of the value
// stack. A nested group pushes its own marker and calls this again on the same stacks, so the
// inner call ends there and leaves the outer tokens alone. After false the stacks may be half
// reduced and must not be used further.
bool ReducePostfix(ClsCode& page, ConditionStacks& stacks, bool& truth) {
  InterpreterContext& context = page.Context();
  for (;;) {
    const Text token = stacks.PopToken();
    // Only a starting value; op is read in the Operator case alone.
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
          // The scope ends the quiet attempt before the group is read as a condition, so only the
          // trial as arithmetic runs under it.
          QuietAttempt quiet(context);
          arithmetic = page.EvaluateSum(inside, value);
        }
        // A group such as (1+2) is done here with the value 3. When the trial fails, the same
        // inside is cut as a condition.
        if (arithmetic) {
          stacks.PushValue(value, ConditionTruth(value));
          break;
        }
        NestingGuard guard(context, inside.size());
        stacks.tokens.emplace_back(kConditionMarker);
        bool nested = false;
        if (!CutCondition(ReservedWords(context), inside, 0, stacks.tokens) ||
            !ReducePostfix(page, stacks, nested)) {
          return false;
        }
        // The nested truth also becomes the number 1 or 0, so an operator outside the group can
        // take a difference with it.
        stacks.PushValue(ComplexValue{nested ? 1.0 : 0.0, 0.0}, nested);
        break;
      }
      case ConditionTokenKind::Operator: {
        bool x = false, y = false;
        // The left operand was pushed last and therefore comes off first. Swapping the two pops
        // would turn the sign of the difference: for 5 and 3, d is 2.
        const ComplexValue left = stacks.PopValue(x);
        if (op == ConditionOperator::Not) {
          // Only the truth flips: a value of 3 that was true stays 3 and becomes false.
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
        if (!page.EvaluateSum(token, value)) return false;
        stacks.PushValue(value, ConditionTruth(value));
        break;
      }
    }
  }
}

}  // namespace

bool ReferenceEvaluation::Sum(ClsCode& page, TextView text, ComplexValue& value) {
  return TextReader(page).Sum(text, value);
}

bool ReferenceEvaluation::Condition(ClsCode& page, TextView text, bool& truth) {
  return GuardedCondition([&] {
    ConditionStacks stacks;
    NestingGuard guard(page.Context(), text.size());
    // Pushed before the text's tokens, so it is reached last and ends the reduction once all of
    // them are used up.
    stacks.tokens.emplace_back(kConditionMarker);
    if (!CutCondition(ReservedWords(page.Context()), text, 0, stacks.tokens)) return false;
    return ReducePostfix(page, stacks, truth);
  });
}

}  // namespace bromwich::test
