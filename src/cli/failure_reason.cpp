#include "cli/failure_reason.h"

#include <ostream>

#include "cli/console_text.h"
#include "language/interpreter/failure_diagnosis.h"
#include "language/interpreter/reading_warnings.h"
#include "language/interpreter/statement_pieces.h"

namespace bromwich::cli {

void ReportReason(std::ostream& err, const std::string& command, const Text& reason) {
  if (!reason.empty()) err << "bromwich-cli " << command << ": " << ConsoleText(reason) << "\n";
}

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

void NoteHiddenParts(std::ostream& err, const std::string& command, ComplexValue value,
                     bool singlePrecision) {
  if (!DisplayHidesAPart(value, singlePrecision)) return;
  err << "bromwich-cli " << command
      << ": the display shows 0 for a part below 1E-10; the value in full is "
      << ToUtf8(ComplexToText(value, false)) << "\n";
}

void ReportReadingWarnings(std::ostream& err, const std::string& command,
                           InterpreterContext& context, const Text& program) {
  for (const ReadingWarning& warning : ReadingWarnings(context, program)) {
    err << "bromwich-cli " << command << ": warning: " << ConsoleText(warning.text) << "\n";
  }
}

}  // namespace bromwich::cli
