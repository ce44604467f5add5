// Arithmetic expressions evaluated straight from their text: "+"/"-", then "*"/"/", then "^",
// then terms (built-in function, matrix function, Function page, primary). A sign may stand
// only at the start of a (sub)expression; every operator associates to the left.

#include "language/interpreter/builtin_functions.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/compiled_expression.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/matrix_functions.h"
#include "language/interpreter/nesting_guard.h"
#include "language/interpreter/operand_split.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/apply_operator.h"
#include "language/text/expression_scan.h"
#include "language/text/fault.h"
#include "language/text/subscript.h"
#include "language/text/text_scan.h"

namespace bromwich {

// Turns arithmetic text into a complex value by cutting it and evaluating the pieces from the
// outside in. EvaluateSum is the entry for whole expressions, subscripts and parenthesised parts;
// it runs a compiled form if it gets one and otherwise follows the text path from EvaluateSumText
// down to EvaluatePrimary. Failure travels up as false, and ACalcu also turns standard exceptions
// into false for its caller. Variable reads meet in ReadFoundVariable, which compiled nodes use as
// well.
bool ClsCode::ACalcu(TextView text, double& re, double& im) {
  try {
    ComplexValue value;
    if (!EvaluateSum(text, value)) return false;
    re = value.re;
    im = value.im;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool ClsCode::EvaluateSum(TextView text, ComplexValue& value) {
  if (context_->Expressions.Enabled && context_->TablesBuilt) {
    if (const CompiledExpression* compiled = context_->Expressions.Get(*context_, text)) {
      return RunCompiled(*compiled, value);
    }
  }
  return EvaluateSumText(text, value);
}

bool ClsCode::EvaluateSumText(TextView text, ComplexValue& value) {
  const TextView t = TrimmedView(text);
  // Built before the empty test, so an empty text passes through the guard too.
  NestingGuard guard(*context_, t.size());
  if (t.empty()) return false;
  std::vector<Operand> operands;
  const SplitEnd end = SplitSumOperands(t, operands);
  // Starting from zero lets a leading sign work as an ordinary operator: -2+5 is 0-2, then +5,
  // giving 3.
  ComplexValue sum;
  for (const Operand& operand : operands) {
    ComplexValue v;
    if (!EvaluateProduct(operand.text, v)) return false;
    if (!ApplyOperator(operand.op, sum, v)) return false;
  }
  // Checked only now, so the operands found before the failing cut have already been evaluated,
  // and an operand's own failure comes first.
  if (end == SplitEnd::TooDeep) ThrowTooDeep();
  if (end == SplitEnd::Fails) return false;
  value = sum;
  return true;
}

// One level of left-associative binary operators from `set` over operands of `next`.
template <typename Next>
static bool EvaluateLevel(TextView text, TextView set, ComplexValue& value, Next next) {
  const TextView t = TrimmedView(text);
  if (t.empty()) return false;
  std::vector<Operand> operands;
  const SplitEnd end = SplitLevelOperands(t, set, operands);
  ComplexValue result;
  for (const Operand& operand : operands) {
    ComplexValue v;
    if (!next(operand.text, v)) return false;
    // Only an operand with operator 0 replaces the result; the others combine with it, so 8/4/2
    // runs 8, 2, 1.
    if (operand.op == 0) {
      result = v;
    } else if (!ApplyOperator(operand.op, result, v)) {
      return false;
    }
  }
  if (end != SplitEnd::Complete) return false;
  value = result;
  return true;
}

bool ClsCode::EvaluateProduct(TextView text, ComplexValue& value) {
  // Powers are worked out inside each factor, so 2*3^2 is 2*9 = 18.
  return EvaluateLevel(text, U"*/", value,
                       [this](TextView t, ComplexValue& v) { return EvaluatePower(t, v); });
}

bool ClsCode::EvaluatePower(TextView text, ComplexValue& value) {
  return EvaluateLevel(text, U"^", value,
                       [this](TextView t, ComplexValue& v) { return EvaluateTerm(t, v); });
}

bool ClsCode::EvaluateTerm(TextView text, ComplexValue& value) {
  const TextView t = TrimmedView(text);
  if (t.empty()) return false;
  if (t.back() == U')') {
    // FindBuiltinFunction gets a copy it may change, since t is needed whole by the steps below.
    Text arguments(t);
    const int row = FindBuiltinFunction(*context_, arguments);
    // Once a built-in or matrix function matches, its outcome is final: a failure does not go on
    // to pages or variables.
    if (row >= 0) return CallBuiltinFunction(*this, row, arguments, value);
    const int matrixRow = FindMatrixFunction(*context_, t);
    if (matrixRow >= 0) {
      NestingGuard guard(*context_, t.size());
      return CallMatrixFunction(*this, matrixRow, t, value);
    }
  }
  // A page that is absent or whose call fails leaves the text to EvaluatePrimary.
  if (CallFunctionPage(t, value)) return true;
  return EvaluatePrimary(t, value);
}

bool ClsCode::CallFunctionPage(TextView text, ComplexValue& value) {
  if (!context_->HasPageOtherThan(this) || text.empty() || text[0] == U'(') return false;
  Text rest(text);
  Text name;
  std::vector<Text> arguments;
  if (!ParseNameArgs(rest, false, name, arguments) || name.empty()) return false;
  ClsCode* callee = context_->FindPage(name, 0, this);
  return callee && CallPageWithArguments(*callee, arguments, value);
}

bool ClsCode::CallPageWithArguments(ClsCode& callee, const std::vector<Text>& arguments,
                                    ComplexValue& value) {
  // The guard spans the whole call, argument texts included, and both the text and the compiled
  // path come through here.
  PageRunGuard guard(*context_);
  return CallWithArgumentTexts(callee, arguments, value);
}

// The order decides which meaning a name takes: a constant hides a memory of the same name.
bool ClsCode::EvaluatePrimary(TextView text, ComplexValue& value) {
  if (const auto literal = ReadComplexLiteral(text)) {
    value = *literal;
    return true;
  }
  if (const auto constant = LookupConstant(*context_, text)) {
    value = *constant;
    return true;
  }
  if (ReadVariable(text, value)) return true;
  if (text.size() >= 2 && text.front() == U'(' && text.back() == U')') {
    Text inside(text);
    // The text must have become shorter, or the recursion into EvaluateSum would not end.
    if (StripParentheses(inside) && inside.size() < text.size()) return EvaluateSum(inside, value);
  }
  return false;
}

bool ClsCode::ReadVariable(TextView text, ComplexValue& value) {
  // A text that begins with "(" has an empty name, which no memory or parameter carries.
  if (text.empty() || text[0] == U'(') return false;
  Text rest(text);
  Text name;
  std::vector<Text> subscripts;
  if (!ParseNameArgs(rest, false, name, subscripts) || subscripts.size() > 2) return false;
  class Written : public SubscriptSource {
   public:
    Written(ClsCode& page, const std::vector<Text>& texts) : page_(page), texts_(texts) {}
    bool Evaluate(int k, ComplexValue& v) override {
      const auto i = static_cast<std::size_t>(k);
      // A missing subscript counts as 0, so A(2) on a two-dimensional memory reads A(2,0).
      return page_.EvaluateSum(texts_.size() > i ? TextView(texts_[i]) : U"0", v);
    }

   private:
    ClsCode& page_;
    const std::vector<Text>& texts_;
  } written(*this, subscripts);
  return ReadNamedVariable(name, written, value);
}

bool ClsCode::ReadNamedVariable(TextView name, SubscriptSource& subscripts, ComplexValue& value) {
  return ReadFoundVariable(AzIsVariableSearch(name), subscripts, value);
}

bool ClsCode::ReadFoundVariable(const VariableSearchResult& found, SubscriptSource& subscripts,
                                ComplexValue& value) {
  // A Value result carries its number itself; the other kinds need an owner to read from.
  if (found.Kind == VariableKind::None || (found.Kind != VariableKind::Value && !found.Owner)) {
    return false;
  }
  if (found.Kind == VariableKind::Value) {
    value = found.Value;
    return true;
  }
  // Position -1 asks the getter to work it out from i and j; a bound element brings its own
  // position, and written subscripts are then ignored.
  std::int16_t position = -1;
  std::int16_t i = 0, j = 0;
  if (found.Kind == VariableKind::Element) {
    position = found.ElementPosition;
  } else if (found.Type != MemoryType::Scalar) {
    ComplexValue subscript;
    // Subscripts are evaluated only as far as the type needs: none for a scalar, one for a
    // one-dimensional memory, two for a matrix. Only the real part counts.
    if (!subscripts.Evaluate(0, subscript)) return false;
    i = RoundToInt16(subscript.re);
    if (found.Type == MemoryType::Matrix) {
      if (!subscripts.Evaluate(1, subscript)) return false;
      j = RoundToInt16(subscript.re);
    }
  }
  return found.Owner->AVariableValueDirectGet(found.MemoryIndex, i, j, position, value);
}

}  // namespace bromwich
