#include "calculator/core/language_sample_program.h"

#include <charconv>
#include <string>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/interpreter/run_driver.h"
#include "language/text/fault.h"
#include "language/text/number_text.h"

namespace bromwich {

namespace {

// The value the general number text of x (15 significant digits) reads back as.
double AsWritten(double x) { return GeneralNumberValue(x); }

}  // namespace

// As "p=" re "+" im "j" on the immediate page would: a scalar memory p of that page (created
// when missing) receives the parts as their texts give them. The value is stored directly, so
// parts in exponent form (γ below 1E-04, ω from 1E+15), which that statement cannot carry, work.
bool LanguageSampleProgram::SetP(double re, double im) {
  ClsCode& globals = context_.ImmediatePage();
  try {
    std::int16_t k = globals.FindMemory(U"p");
    if (k < 0) k = globals.CreateMemory(U"p", MemoryType::Scalar, 0, 0);
    if (globals.MemoryTyp(k) != MemoryType::Scalar) return false;
    std::int16_t position = 0;
    return globals.AzVariableValueDirectSet(k, 0, 0, position,
                                            ComplexValue{AsWritten(re), AsWritten(im)});
  } catch (const LanguageFault&) {
    return false;  // no room for another memory
  }
}

bool LanguageSampleProgram::Run(ComplexValue& value) {
  double re = 0, im = 0;
  if (!RunDriver(context_, program_, re, im, false)) return false;
  value = ComplexValue{re, im};
  return true;
}

}  // namespace bromwich
