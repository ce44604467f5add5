// Immediate statements of the calculator's input line, run on the immediate page.

#include "language/interpreter/execution/immediate_statement.h"

#include "language/interpreter/cls_code.h"
#include "language/interpreter/evaluation/nesting_guard.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/expression_scan.h"
#include "language/text/text_scan.h"

namespace bromwich {

// Evaluates one input line on the immediate page. EvalImmediateLine checks nesting depth and
// balance, then sends text with a separating = to AImidateStatement and other text to ACalcu. It
// works on copies of the real and imaginary parts, so the caller's value changes only on success.
bool ClsCode::AImidateStatement(TextView line, double& re, double& im) {
  try {
    const Text t = Trim(line);
    if (MaxParenthesisDepth(t) > kMaxParenthesisDepth) return false;
    // FindText counts from 1, so 0 means there is no = at all, and the text is accepted only as a
    // Global or Dim declaration.
    if (FindText(1, t, U"=") == 0) {
      Text rest = t;
      Text keyword;
      std::vector<Text> declarations;
      if (!SplitKeywordList(rest, keyword, false, declarations)) return false;
      if (!EqualsIgnoreCase(keyword, U"Global") && !EqualsIgnoreCase(keyword, U"Dim")) {
        return false;
      }
      return AStateMentDimension(declarations);
    }
    Text expression = t;
    FoundState state = FoundState::NotFound;
    // The split leaves the right-hand side in expression: "a=1+2" gives destination "a" and
    // expression "1+2".
    const Text destination = SplitAtChar(expression, U'=', state);
    return ACalcuWithMemoryStore(expression, destination, re, im);
  } catch (const std::exception&) {
    return false;
  }
}

bool EvalImmediateLine(InterpreterContext& context, TextView line, ComplexValue& value) {
  const Text t = Trim(line);
  if (MaxParenthesisDepth(t) > kMaxParenthesisDepth) return false;
  Text rest = t;
  FoundState state = FoundState::NotFound;
  SplitAtChar(rest, U'=', state);
  // Tested before the page is fetched, so nothing has been evaluated or stored when this fails.
  if (state == FoundState::Unbalanced) return false;
  ClsCode& page = context.ImmediatePage();
  double re = value.re, im = value.im;
  const bool ok =
      state == FoundState::Found ? page.AImidateStatement(t, re, im) : page.ACalcu(t, re, im);
  if (ok) value = ComplexValue{re, im};
  return ok;
}

bool EvalImmediateReal(InterpreterContext& context, TextView line, double& real) {
  ComplexValue value{real, 0.0};
  if (!EvalImmediateLine(context, line, value)) return false;
  real = value.re;
  return true;
}

}  // namespace bromwich
