#include "calculator/core/program_failure.h"

#include "language/interpreter/failure_diagnosis.h"
#include "language/interpreter/statement_pieces.h"

namespace bromwich {

Text ProgramFailureReason(InterpreterContext& context, const Text& program,
                          const std::vector<Text>& messages) {
  if (CutStatementPieces(program).empty()) {
    return U"the program holds no statement (it is empty, or only blank lines and comments)";
  }
  for (const Text& message : messages) {
    if (message.find(U"Pass1") != Text::npos) return DiagnoseProgramStructure(context, program);
    if (Text reason = DiagnoseFailedLineMessage(context, message); !reason.empty()) return reason;
  }
  return {};
}

}  // namespace bromwich
