#include "cli/language_sample_program.h"

namespace bromwich::cli {

// The adapter belongs here once the run driver exists: SetP executes
// LaplaceVariableStatement(re, im) with AImidateStatement on the context's ImmediatePage, Run
// calls RunDriver with clear-first false, and the context's display writes to err.
std::unique_ptr<SampleProgram> MakeLanguageSampleProgram(const Text&, const LanguageOptions&,
                                                         std::ostream&) {
  return nullptr;
}

}  // namespace bromwich::cli
