// Warnings about programs that the first pass accepts but may not run as written.

#include "language/interpreter/analysis/reading_warnings.h"

#include <gtest/gtest.h>

#include "calculator/core/reason_english.h"
#include "language/interpreter/program_fixture.h"

namespace bromwich::test {
namespace {

struct WarningCase {
  Text program;
  std::vector<std::pair<int, const char*>> warnings;  // editor line from 0, text
};

TEST(ReadingWarnings, ClosingLinesFollowedByOtherText) {
  const char* const endFunction =
      "line 2: End Function closes the main program; the text after it is read as Function pages";
  const WarningCase cases[] = {
      {Program({"x=7", "End Function", "Return x", "End"}),
       {{1, endFunction},
        {2,
         "line 3: \"Return x\" follows a closing line but is no Function header; it is read "
         "as the header of a Function page and never runs"}}},
      {Program({"Return 1", "End", "' a comment", "", "Return 2: End"}),
       {{4,
         "line 5: \"Return 2\" follows a closing line but is no Function header; it is read "
         "as the header of a Function page and never runs"}}},
      {Program({"x=1", "endfunction", "Function F(a)", "End Function"}), {{1, endFunction}}},
      // Accepted readings: nothing follows, or Function pages follow a plain End.
      {Program({"x=1", "End Function"}), {}},
      {Program({"x=1", "End", "Function F(a)", "End", "function G", "End Function"}), {}},
      // The first pass refuses these; it says so itself.
      {Program({"Return 1", "End", "y = 1/0"}), {}},
      {Program({"x=1", "End Function", "y=1", "Function F", "End"}), {{1, endFunction}}},
  };
  for (const WarningCase& c : cases) {
    ProgramRun run;
    const std::vector<ReadingWarning> warnings = ReadingWarnings(run.context, c.program);
    ASSERT_EQ(warnings.size(), c.warnings.size()) << ToUtf8(c.program);
    for (std::size_t k = 0; k < warnings.size(); ++k) {
      EXPECT_EQ(warnings[k].editorLine, c.warnings[k].first) << ToUtf8(c.program);
      EXPECT_EQ(ToUtf8(EnglishWarning(warnings[k])), c.warnings[k].second);
    }
  }
}

}  // namespace
}  // namespace bromwich::test
