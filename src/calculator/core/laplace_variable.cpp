#include "calculator/core/laplace_variable.h"

#include <cstdint>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/fault.h"
#include "language/text/number_text.h"

namespace bromwich {

bool SetLaplaceVariable(InterpreterContext& context, ComplexValue value, LaplaceRounding rounding) {
  if (rounding == LaplaceRounding::AsWritten) {
    value = ComplexValue{GeneralNumberValue(value.re), GeneralNumberValue(value.im)};
  }
  return SetGlobalScalar(context, U"p", value);
}

bool SetGlobalScalar(InterpreterContext& context, TextView name, ComplexValue value) {
  ClsCode& globals = context.ImmediatePage();
  try {
    std::int16_t k = globals.FindMemory(name);
    if (k < 0) k = globals.CreateMemory(Text(name), MemoryType::Scalar, 0, 0);
    std::int16_t position = 0;
    return globals.AzVariableValueDirectSet(k, 0, 0, position, value);
  } catch (const LanguageFault&) {
    return false;
  }
}

}  // namespace bromwich
