#pragma once
// The user's program as the sample generation sees it: p is set by an immediate statement and the
// program runs through the run driver, on an interpreter context of its own.

#include <iosfwd>
#include <memory>

#include "language/values/text.h"
#include "transform/core/sample_generation.h"

namespace bromwich::cli {

struct LanguageOptions {
  bool caseSensitive = false;
};

// The program text as the editor would hold it; language messages go to err.
std::unique_ptr<SampleProgram> MakeLanguageSampleProgram(const Text& program,
                                                         const LanguageOptions& options,
                                                         std::ostream& err);

}  // namespace bromwich::cli
