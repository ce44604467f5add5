/*
 * Lets sample generation drive the interpreter: SetP stores p in the context, and Run executes the
 * program text in that same context.
 */
#include "calculator/core/language_sample_program.h"

#include "language/interpreter/execution/run_driver.h"

namespace bromwich {

bool LanguageSampleProgram::SetP(double re, double im) {
  return p_.Set(ComplexValue{re, im}, LaplaceRounding::AsWritten);
}

bool LanguageSampleProgram::Run(ComplexValue& value) {
  double re = 0, im = 0;
  // On failure value keeps what the caller had in it.
  if (!RunDriver(context_, program_, re, im, false)) return false;
  value = ComplexValue{re, im};
  return true;
}

}  // namespace bromwich
