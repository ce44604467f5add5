/*
 * Writes complex values straight into global variables of the immediate page, creating a scalar
 * where the name is missing. SetGlobalScalar looks the name up at each call, while
 * LaplaceVariableSlot keeps the memory index with a stamp and repeats the lookup only when the
 * stamp no longer holds. A LanguageFault on the way becomes a false result.
 */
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

// The memory of the global `name`, created as a scalar when there is none.
std::int16_t FindOrCreateGlobal(ClsCode& globals, TextView name) {
  const std::int16_t k = globals.FindMemory(name);
  return k >= 0 ? k : globals.CreateMemory(Text(name), MemoryType::Scalar, 0, 0);
}

}  // namespace

bool SetLaplaceVariable(InterpreterContext& context, ComplexValue value, LaplaceRounding rounding) {
  return SetGlobalScalar(context, U"p", Rounded(value, rounding));
}

bool SetGlobalScalar(InterpreterContext& context, TextView name, ComplexValue value) {
  ClsCode& globals = context.ImmediatePage();
  try {
    return globals.SetElementZero(FindOrCreateGlobal(globals, name), value);
  } catch (const LanguageFault&) {
    return false;
  }
}

bool LaplaceVariableSlot::Set(ComplexValue value, LaplaceRounding rounding) {
  value = Rounded(value, rounding);
  ClsCode& globals = context_.ImmediatePage();
  try {
    if (!context_.StillHolds(stamp_, &globals)) {
      memory_ = FindOrCreateGlobal(globals, U"p");
      // Taken after the lookup, so that it covers a memory just created.
      stamp_ = context_.StampFor(&globals);
    }
    return globals.SetElementZero(memory_, value);
  } catch (const LanguageFault&) {
    // Back to the stamp a new slot starts with, so the next Set does not rely on the index that
    // just failed.
    stamp_ = LookupStamp{};
    return false;
  }
}

}  // namespace bromwich
