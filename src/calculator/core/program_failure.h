#pragma once
// Why a program run failed, in the console's English words, from the messages the language showed
// during it (failure_diagnosis.h).

#include <vector>

#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

// The structure of the program when its first pass failed, else the first failed line that can
// be diagnosed; empty when nothing can be said.
Text ProgramFailureReason(InterpreterContext& context, const Text& program,
                          const std::vector<Text>& messages);

}  // namespace bromwich
