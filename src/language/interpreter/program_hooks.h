#pragma once
// Installs the program side's entries (calls of Function pages, matrix-function terms) into the
// expression evaluation of a context.

namespace bromwich {

class InterpreterContext;

void InstallProgramHooks(InterpreterContext& context);

}  // namespace bromwich
