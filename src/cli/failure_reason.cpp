#include "cli/failure_reason.h"

#include <ostream>

#include "cli/console_text.h"
#include "language/interpreter/failure_diagnosis.h"
#include "language/interpreter/reading_warnings.h"

namespace bromwich::cli {

void ReportReason(std::ostream& err, const std::string& command, const Text& reason) {
  if (!reason.empty()) err << "bromwich-cli " << command << ": " << ConsoleText(reason) << "\n";
}

Text ProgramFailureReason(InterpreterContext& context, const Text& program,
                          const std::vector<Text>& messages) {
  for (const Text& message : messages) {
    if (message.find(U"Pass1") != Text::npos) return DiagnoseProgramStructure(context, program);
    if (Text reason = DiagnoseFailedLineMessage(context, message); !reason.empty()) return reason;
  }
  return {};
}

void ReportReadingWarnings(std::ostream& err, const std::string& command,
                           InterpreterContext& context, const Text& program) {
  for (const ReadingWarning& warning : ReadingWarnings(context, program)) {
    err << "bromwich-cli " << command << ": warning: " << ConsoleText(warning.text) << "\n";
  }
}

}  // namespace bromwich::cli
