#pragma once
// The CLI's own reason after the language's message: "bromwich-cli COMMAND: …" on standard error.

#include <iosfwd>
#include <string>
#include <vector>

#include "calculator/core/program_failure.h"
#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {
class InterpreterContext;
}

namespace bromwich::cli {

// Writes "bromwich-cli COMMAND: reason" and a line end; nothing for an empty reason.
void ReportReason(std::ostream& err, const std::string& command, const Text& reason);

// After a result whose display shows a part as 0 that is not 0: one line with the value in full.
void NoteHiddenParts(std::ostream& err, const std::string& command, ComplexValue value,
                     bool singlePrecision);

// Writes "bromwich-cli COMMAND: warning: …" for each reading warning of the program.
void ReportReadingWarnings(std::ostream& err, const std::string& command,
                           InterpreterContext& context, const Text& program);

}  // namespace bromwich::cli
