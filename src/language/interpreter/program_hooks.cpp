/*
 * Fills two entries of the context's Hooks: a lambda that forwards to the calling page's member
 * function, passing its result back unchanged, and CallMatrixFunction, assigned directly as its
 * signature fits.
 */
#include "language/interpreter/program_hooks.h"

#include "language/interpreter/matrix_functions.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich {

void InstallProgramHooks(InterpreterContext& context) {
  context.Hooks.CallFunctionPage = [](ClsCode& caller, ClsCode& callee,
                                      const std::vector<Text>& arguments, ComplexValue& value) {
    return caller.CallWithArgumentTexts(callee, arguments, value);
  };
  context.Hooks.CallMatrixFunction = CallMatrixFunction;
}

}  // namespace bromwich
