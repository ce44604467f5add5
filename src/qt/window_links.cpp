/*
 * Hands program text given to the calculator window on to its session.
 */
#include "qt/window_links.h"

#include "calculator/core/calculator_session.h"

namespace bromwich {

void CalculatorWindowCalls::LoadProgramText(const Text& program) {
  Session().SetProgramText(program);
}

}  // namespace bromwich
