/*
 * Connects a context to the code that runs function pages and matrix functions, by filling two of
 * its hooks.
 */
#include "language/programs/program_hooks.h"

#include "language/programs/matrix_functions.h"
#include "language/values/cls_code.h"
#include "language/values/interpreter_context.h"

namespace bromwich {

void InstallProgramHooks(InterpreterContext& context) {
  // Captures nothing; both pages arrive as arguments, so the hook may outlive this call.
  context.Hooks.CallFunctionPage = [](ClsCode& caller, ClsCode& callee,
                                      const std::vector<Text>& arguments, ComplexValue& value) {
    return caller.CallWithArgumentTexts(callee, arguments, value);
  };
  context.Hooks.CallMatrixFunction = CallMatrixFunction;
}

}  // namespace bromwich
