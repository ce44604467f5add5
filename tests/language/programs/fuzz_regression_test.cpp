// Inputs kept from fuzzing the analysis and the run of program text: each must end in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "language/programs/run_driver.h"
#include "language/values/cls_code.h"
#include "language/values/interpreter_context.h"
#include "language/values/reserved_words.h"
#include "support/recording_display.h"

namespace bromwich::test {
namespace {

TEST(FuzzRegression, StoredInputsEndInOrder) {
  // Each stored file gets its own display and context, so nothing carries over and the order of
  // directory entries does not matter.
  const std::filesystem::path dir = std::filesystem::path(BROMWICH_TEST_DATA_DIR) / "fuzz_program";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The first NUL byte splits a file: the bytes before it run as an immediate statement, those
    // after it as the program. Without a NUL the whole file is the program.
    const std::size_t nul = bytes.find('\0');
    RecordingDisplay display;
    // An input that loops for ever still ends, because the display requests a stop after 4000
    // polls.
    display.stopAfterPolls = 4000;
    InterpreterContext context(&display);
    BuildReservedWords(context);
    context.CaseSensitiveNames = false;
    double re = 0, im = 0;
    context.ImmediatePage().AImidateStatement(U"p=1+1j", re, im);
    if (nul != std::string::npos) {
      context.ImmediatePage().AImidateStatement(FromUtf8(bytes.substr(0, nul)), re, im);
    }
    const Text program = FromUtf8(nul == std::string::npos ? bytes : bytes.substr(nul + 1));
    RunDriver(context, program, re, im, false);
    EXPECT_FALSE(RunInProgress(context)) << entry.path();
    ++count;
  }
  // An empty data directory would otherwise pass without having run anything.
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace bromwich::test
