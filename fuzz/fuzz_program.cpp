// Analyses and runs arbitrary program text. A step budget, given through the stop request,
// ends endless loops; messages are counted, not shown.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "language/programs/run_driver.h"
#include "language/values/cls_code.h"
#include "language/values/interpreter_context.h"
#include "language/values/null_display.h"
#include "language/values/reserved_words.h"

namespace {

using namespace bromwich;

class BudgetDisplay : public NullDisplay {
 public:
  void Errmessage(const Text&) override { ++messages; }
  bool StopRequested() const override { return ++polls > kBudget; }

  static constexpr int kBudget = 4000;
  int messages = 0;
  mutable int polls = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // An optional first part before a NUL byte is an input line run before the program.
  const std::size_t nul = bytes.find('\0');
  BudgetDisplay display;
  InterpreterContext context(&display);
  BuildReservedWords(context);
  context.CaseSensitiveNames = (size % 2) == 1;
  double re = 0, im = 0;
  context.ImmediatePage().AImidateStatement(U"p=1+1j", re, im);
  if (nul != std::string_view::npos) {
    context.ImmediatePage().AImidateStatement(FromUtf8(bytes.substr(0, nul)), re, im);
  }
  const Text program = FromUtf8(nul == std::string_view::npos ? bytes : bytes.substr(nul + 1));
  RunDriver(context, program, re, im, false);
  // A second run reuses the analysis; then the calculator's line may read what the run left.
  display.polls = 0;
  RunDriver(context, program, re, im, true);
  context.ImmediatePage().ACalcu(U"x+y", re, im);
  return 0;
}
