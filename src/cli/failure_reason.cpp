/*
 * Formats the remarks a command adds on its own account, each prefixed with its name, and writes
 * them to the given stream. An empty reason, a display that hides nothing and a program without
 * warnings produce no output.
 */
#include "cli/failure_reason.h"

#include <ostream>

#include "calculator/core/reason_english.h"
#include "cli/console_text.h"
#include "language/interpreter/analysis/reading_warnings.h"

namespace bromwich::cli {

void ReportReason(std::ostream& err, const std::string& command, const Text& reason) {
  if (!reason.empty()) err << "bromwich-cli " << command << ": " << ConsoleText(reason) << "\n";
}

// singlePrecision must be the setting the result was displayed with, since it decides whether a
// part was hidden; the note itself passes false to get the value in full.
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
    err << "bromwich-cli " << command << ": warning: " << ConsoleText(EnglishWarning(warning))
        << "\n";
  }
}

}  // namespace bromwich::cli
