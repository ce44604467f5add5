// Analyses and runs arbitrary program text. A step budget, given through the stop request,
// ends endless loops and bounds an input's work (a step may be a matrix row of 10⁴ products);
// messages are counted, not shown.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/execution/null_display.h"
#include "support/program_input.h"

namespace {

using namespace bromwich;

class BudgetDisplay : public NullDisplay {
 public:
  void Errmessage(const Text&) override { ++messages; }
  bool StopRequested() const override { return ++polls > kBudget; }

  static constexpr int kBudget = 1000;
  int messages = 0;
  mutable int polls = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  BudgetDisplay display;
  CalculatorSession session(&display);
  test::RunProgramInput(session, std::string_view(reinterpret_cast<const char*>(data), size),
                        [&display] { display.polls = 0; });
  return 0;
}
