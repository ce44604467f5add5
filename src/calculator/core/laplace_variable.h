#pragma once
// The global Laplace variable p, set directly on the immediate page: by the test run with the
// exact value, by the sample generation as the text "p=" re "+" im "j" would give it.

#include <cstdint>

#include "language/interpreter/memory/variable_location.h"
#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

enum class LaplaceRounding {
  Exact,      // the value as it is
  AsWritten,  // each part as its 15-digit general number text reads back
};

// p = value on the immediate page: a scalar memory p is created when there is none; when p is an
// array, its element 0 is set. Written directly, so parts in exponent form (γ below 1E-04, ω from
// 1E+15), which the statement text cannot carry, work. False when p cannot be set (no room for
// another memory, or a value the memory refuses).
bool SetLaplaceVariable(InterpreterContext& context, ComplexValue value, LaplaceRounding rounding);

// The global `name` = value in the same way (a parameter sweep sets its parameters so).
bool SetGlobalScalar(InterpreterContext& context, TextView name, ComplexValue value);

// SetLaplaceVariable for a caller that sets p again and again (a sample run, a Talbot node): the
// memory of p is found once and written in place while the names it was found under hold.
class LaplaceVariableSlot {
 public:
  explicit LaplaceVariableSlot(InterpreterContext& context) : context_(context) {}
  bool Set(ComplexValue value, LaplaceRounding rounding);

 private:
  InterpreterContext& context_;
  LookupStamp stamp_;
  std::int16_t memory_ = -1;
};

}  // namespace bromwich
