// Inputs kept from fuzzing the analysis and the run of program text: each must end in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/execution/run_driver.h"
#include "support/program_input.h"
#include "support/recording_display.h"

namespace bromwich::test {
namespace {

TEST(FuzzRegression, StoredInputsEndInOrder) {
  const std::filesystem::path dir = std::filesystem::path(BROMWICH_TEST_DATA_DIR) / "fuzz_program";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    RecordingDisplay display;
    display.stopAfterPolls = 4000;
    CalculatorSession session(&display);
    RunProgramInput(session, bytes, [&display] { display.polls = 0; });
    EXPECT_FALSE(RunInProgress(session.Context())) << entry.path();
    ++count;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace bromwich::test
