#include "calculator/core/laplace_variable.h"

#include <cstdint>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/fault.h"
#include "language/text/number_text.h"

namespace bromwich {

namespace {

ComplexValue Rounded(ComplexValue value, LaplaceRounding rounding) {
  if (rounding == LaplaceRounding::Exact) return value;
  return ComplexValue{GeneralNumberValue(value.re), GeneralNumberValue(value.im)};
}

// The memory of p on the globals page, created when there is none.
std::int16_t FindOrCreateP(ClsCode& globals) {
  const std::int16_t k = globals.FindMemory(U"p");
  return k >= 0 ? k : globals.CreateMemory(U"p", MemoryType::Scalar, 0, 0);
}

}  // namespace

bool SetLaplaceVariable(InterpreterContext& context, ComplexValue value, LaplaceRounding rounding) {
  LaplaceVariableSlot slot(context);
  return slot.Set(value, rounding);
}

bool LaplaceVariableSlot::Set(ComplexValue value, LaplaceRounding rounding) {
  value = Rounded(value, rounding);
  ClsCode& globals = context_.ImmediatePage();
  try {
    if (!context_.StillHolds(stamp_, &globals)) {
      memory_ = FindOrCreateP(globals);
      stamp_ = context_.StampFor(&globals);
    }
    return globals.SetElementZero(memory_, value);
  } catch (const LanguageFault&) {
    stamp_ = LookupStamp{};
    return false;
  }
}

}  // namespace bromwich
