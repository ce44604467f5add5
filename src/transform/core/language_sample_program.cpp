/*
 * Lets a program be sampled point by point: SetP assigns p through an immediate statement in the
 * context, and Run then executes the program in that same context.
 */
#include "transform/core/language_sample_program.h"

#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/run_driver.h"

namespace bromwich {

bool LanguageSampleProgram::SetP(double re, double im) {
  double vre = 0, vim = 0;
  return context_.ImmediatePage().AImidateStatement(LaplaceVariableStatement(re, im), vre, vim);
}

bool LanguageSampleProgram::Run(ComplexValue& value) {
  double re = 0, im = 0;
  if (!RunDriver(context_, program_, re, im, false)) return false;
  value = ComplexValue{re, im};
  return true;
}

}  // namespace bromwich
