/*
 * Passes the language's diagnosis of a failed run straight to the English wording, so a failure
 * without a diagnosed cause yields empty text.
 */
#include "calculator/core/program_failure.h"

#include "calculator/core/reason_english.h"
#include "language/interpreter/diagnosis/failure_diagnosis.h"

namespace bromwich {

Text ProgramFailureReason(InterpreterContext& context, const Text& program,
                          const std::vector<Text>& messages) {
  return EnglishReason(DiagnoseProgramFailure(context, program, messages));
}

}  // namespace bromwich
