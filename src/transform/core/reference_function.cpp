/*
 * Tabulates an expression over given times. A context made for the call gets a scalar t, which is
 * set to one time after another, with the expression evaluated after each setting. All points
 * share that context, and a point that fails keeps its NaN and is counted in failures.
 */
#include "transform/core/reference_function.h"

#include <limits>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/execution/immediate_statement.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/fault.h"
#include "language/text/text.h"

namespace bromwich {

ReferenceValues EvaluateReference(const std::string& expression, std::span<const double> t) {
  ReferenceValues values;
  values.f.assign(t.size(), std::numeric_limits<double>::quiet_NaN());
  InterpreterContext context;  // no display: messages are dropped
  ClsCode& globals = context.ImmediatePage();
  const Text line = FromUtf8(expression);
  std::int16_t k = -1;
  try {
    k = globals.CreateMemory(U"t", MemoryType::Scalar, 0, 0);
  } catch (const LanguageFault&) {
    // Without the variable no point can be evaluated, so all count as failed and f stays all NaN.
    values.failures = t.size();
    return values;
  }
  for (std::size_t i = 0; i < t.size(); ++i) {
    std::int16_t position = 0;
    double real = 0.0;
    bool ok = false;
    // Caught inside the loop, so a fault at one time, such as a pole, does not end the remaining
    // ones.
    try {
      ok = globals.AzVariableValueDirectSet(k, 0, 0, position, ComplexValue{t[i], 0.0}) &&
           EvalImmediateReal(context, line, real);
    } catch (const LanguageFault&) {
      ok = false;
    }
    if (ok) {
      values.f[i] = real;
    } else {
      ++values.failures;
    }
  }
  return values;
}

}  // namespace bromwich
