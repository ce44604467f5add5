// Arithmetic expressions evaluated straight from their text: "+"/"-", then "*"/"/", then "^",
// then terms (built-in function, matrix function, Function page, primary). A sign may stand
// only at the start of a (sub)expression; every operator associates to the left.

#include "language/interpreter/builtin_functions.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/matrix_functions.h"
#include "language/interpreter/nesting_guard.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/expression_scan.h"
#include "language/text/fault.h"
#include "language/text/subscript.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

// The operator applied to left in place; any fault makes left 0 and answers false.
bool ApplyOperator(char32_t op, ComplexValue& left, ComplexValue right) {
  try {
    switch (op) {
      case U'+':
        left = ComplexAdd(left, right);
        return true;
      case U'-':
        left = ComplexSub(left, right);
        return true;
      case U'*':
        left = ComplexMul(left, right);
        return true;
      case U'/':
        left = ComplexDiv(left, right);
        return true;
      case U'^':
        left = ComplexPow(left, right);
        return true;
      default:
        return false;
    }
  } catch (const LanguageFault&) {
    left = ComplexValue{};
    return false;
  }
}

void CheckDepth(int depth) {
  if (depth > kMaxParenthesisDepth) {
    throw LanguageFault(FaultKind::NestingTooDeep, "parentheses nested too deep");
  }
}

}  // namespace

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
  const TextView t = TrimmedView(text);
  NestingGuard guard(*context_, t.size());
  if (t.empty()) return false;
  ComplexValue sum;
  bool implicitPlus = t[0] != U'+' && t[0] != U'-';
  std::size_t pos = 0;
  int depth = 0;
  while (pos < t.size()) {
    char32_t op = U'+';
    if (implicitPlus) {
      implicitPlus = false;
    } else {
      op = t[pos++];
      if (op != U'+' && op != U'-') return false;
    }
    const ScanHit hit = FindOperatorChar(t, pos, U"+-", depth);
    CheckDepth(depth);
    if (hit.result == ScanResult::Unbalanced) return false;
    const std::size_t end = hit.result == ScanResult::Found ? hit.position : t.size();
    ComplexValue operand;
    if (!EvaluateProduct(t.substr(pos, end - pos), operand)) return false;
    if (!ApplyOperator(op, sum, operand)) return false;
    pos = end;
  }
  value = sum;
  return true;
}

// One level of left-associative binary operators from `set` over operands of `next`.
template <typename Next>
static bool EvaluateLevel(TextView text, TextView set, ComplexValue& value, Next next) {
  const TextView t = TrimmedView(text);
  if (t.empty()) return false;
  int depth = 0;
  ScanHit hit = FindOperatorChar(t, 0, set, depth);
  if (hit.result == ScanResult::Unbalanced) return false;
  std::size_t end = hit.result == ScanResult::Found ? hit.position : t.size();
  ComplexValue result;
  if (!next(t.substr(0, end), result)) return false;
  while (end < t.size()) {
    const char32_t op = t[end];
    const std::size_t pos = end + 1;
    hit = FindOperatorChar(t, pos, set, depth);
    if (hit.result == ScanResult::Unbalanced) return false;
    end = hit.result == ScanResult::Found ? hit.position : t.size();
    ComplexValue operand;
    if (!next(t.substr(pos, end - pos), operand)) return false;
    if (!ApplyOperator(op, result, operand)) return false;
  }
  value = result;
  return true;
}

bool ClsCode::EvaluateProduct(TextView text, ComplexValue& value) {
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
    Text arguments(t);
    const int row = FindBuiltinFunction(*context_, arguments);
    if (row >= 0) return CallBuiltinFunction(*this, row, arguments, value);
    const int matrixRow = FindMatrixFunction(*context_, t);
    if (matrixRow >= 0) {
      NestingGuard guard(*context_, t.size());
      return CallMatrixFunction(*this, matrixRow, Text(t), value);
    }
  }
  if (CallFunctionPage(t, value)) return true;
  return EvaluatePrimary(t, value);
}

bool ClsCode::CallFunctionPage(TextView text, ComplexValue& value) {
  bool otherPages = false;
  for (const auto& page : context_->Pages) otherPages = otherPages || page.get() != this;
  if (!otherPages || text.empty() || text[0] == U'(') return false;
  Text rest(text);
  Text name;
  std::vector<Text> arguments;
  if (!ParseNameArgs(rest, false, name, arguments) || name.empty()) return false;
  ClsCode* callee = context_->FindPage(name, 0, this);
  if (!callee) return false;
  PageRunGuard guard(*context_);
  return CallWithArgumentTexts(*callee, arguments, value);
}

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
  const VariableSearchResult found = AzIsVariableSearch(name);
  if (found.Kind == VariableKind::None || (found.Kind != VariableKind::Value && !found.Owner)) {
    return false;
  }
  if (found.Kind == VariableKind::Value) {
    value = found.Value;
    return true;
  }
  std::int16_t position = -1;
  std::int16_t i = 0, j = 0;
  if (found.Kind == VariableKind::Element) {
    position = found.ElementPosition;
  } else if (found.Type != MemoryType::Scalar) {
    ComplexValue subscript;
    if (!EvaluateSum(subscripts.size() >= 1 ? TextView(subscripts[0]) : U"0", subscript)) {
      return false;
    }
    i = RoundToInt16(subscript.re);
    if (found.Type == MemoryType::Matrix) {
      if (!EvaluateSum(subscripts.size() >= 2 ? TextView(subscripts[1]) : U"0", subscript)) {
        return false;
      }
      j = RoundToInt16(subscript.re);
    }
  }
  return found.Owner->AVariableValueDirectGet(found.MemoryIndex, i, j, position, value);
}

}  // namespace bromwich
