#pragma once
// The arithmetic of the evaluation's steps, inline, and the guardless steps of a compiled
// expression (CompiledExpression::Guardless): when they are taken, and the one value read that
// most operands of conditions are, taken in place.

#include "language/interpreter/cls_code.h"
#include "language/interpreter/evaluation/compiled_expression.h"
#include "language/interpreter/evaluation/nesting_guard.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/apply_operator.h"
#include "language/text/complex_value.h"
#include "language/text/fault.h"

namespace bromwich {

// ApplyOperator for one operator known beforehand.
template <ComplexValue (*Operation)(ComplexValue, ComplexValue)>
[[gnu::always_inline]] inline bool Operate(ComplexValue& left, ComplexValue right) {
  try {
    left = Operation(left, right);
    return true;
  } catch (const LanguageFault&) {
    return false;
  }
}

// ApplyOperator with the four operations inline (an operand step's operator is any of them).
[[gnu::always_inline]] inline bool ApplyInline(char32_t oper, ComplexValue& left,
                                               ComplexValue right) {
  switch (oper) {
    case U'+':
      return Operate<ComplexAdd>(left, right);
    case U'-':
      return Operate<ComplexSub>(left, right);
    case U'*':
      return Operate<ComplexMul>(left, right);
    case U'/':
      return Operate<ComplexDiv>(left, right);
    default:
      return ApplyOperator(oper, left, right);
  }
}

// ComplexPow(z, w) for a w written as 2: r is 2 unless a page of the exponent's name answered
// otherwise.
inline ComplexValue ComplexSquareOf(ComplexValue z, ComplexValue w) {
  return w.re == 2.0 && w.im == 0.0 ? ComplexSquare(z) : ComplexPow(z, w);
}

// A sign (see CompiledStep): v becomes 0 `oper` v.
[[gnu::always_inline]] inline bool ApplySign(char32_t oper, ComplexValue& v) {
  ComplexValue signedValue;
  const bool ok = oper == U'+'   ? Operate<ComplexAdd>(signedValue, v)
                  : oper == U'-' ? Operate<ComplexSub>(signedValue, v)
                                 : ApplyOperator(oper, signedValue, v);
  if (ok) v = signedValue;
  return ok;
}

// The sign a step applies after its operation, if any.
[[gnu::always_inline]] inline bool SignedAfter(const CompiledStep& step, ComplexValue& value) {
  return step.sign == 0 || ApplySign(step.sign, value);
}

// The operation of a step with its value, then its sign.
template <ComplexValue (*Operation)(ComplexValue, ComplexValue)>
[[gnu::always_inline]] inline bool WithValue(const CompiledStep& step, ComplexValue& value) {
  return Operate<Operation>(value, step.value) && SignedAfter(step, value);
}

// The guardless steps stand for the expression evaluated by `page`: its names settled for it.
[[gnu::always_inline]] inline bool RunsGuardless(const InterpreterContext& context,
                                                 const ClsCode* page,
                                                 const CompiledExpression& expression) {
  return !expression.Guarded &&
         (expression.ReadsNoName || context.StillHolds(expression.Settled, page));
}

// The value of guardless steps that are one value read (CompiledExpression::OneRead), with
// its signs.
[[gnu::always_inline]] inline bool TakeOneRead(const CompiledExpression& expression,
                                               ComplexValue& value) {
  const CompiledStep& step = *expression.OneRead;
  value = step.op == CompiledStep::Op::Push ? step.value : *step.direct;
  return (step.sign == 0 || ApplySign(step.sign, value)) &&
         (expression.FinalSign == 0 || ApplySign(expression.FinalSign, value));
}

// The guardless steps of a settled expression whose operands are scalar memories read in place:
// the same values and outcome as its steps, the guards' bounds checked once beforehand (where one
// could be reached the steps are taken).
inline bool ClsCode::RunGuardless(const CompiledExpression& expression, ComplexValue& value) {
  const InterpreterContext& context = *context_;
  const long base = context.ExpressionDepth == 0 ? 0 : context.EvaluationWork;
  if (context.EvaluationDepth + expression.Nesting > kMaxEvaluationDepth ||
      base + expression.Work > kMaxEvaluationWork) {
    return RunSteps(expression, value);
  }
  return TakeGuardless(expression, base, value);
}

}  // namespace bromwich
