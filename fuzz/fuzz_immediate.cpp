// Input lines of the calculator, one per input line ("\n"), on one fresh interpreter per input:
// every line must give a value or a failure, never a crash, a hang or a leak of nesting state.
// A line beginning with "?" is evaluated as a condition instead. The first byte chooses whether
// names compare exactly.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/execution/immediate_statement.h"
#include "language/interpreter/interpreter_context.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bromwich;
  if (size > 200000) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  SessionOptions options;
  options.caseSensitive = !input.empty() && (input[0] & 1);
  CalculatorSession session(nullptr, options);
  InterpreterContext& context = session.Context();
  int lines = 0;
  while (!input.empty() && lines++ < 64) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    const Text text = FromUtf8(line);
    if (!text.empty() && text[0] == U'?') {
      bool truth = false;
      context.ImmediatePage().EvaluateCondition(TextView(text).substr(1), truth);
    } else {
      ComplexValue value;
      EvalImmediateLine(context, text, value);
      session.Enter(text);
    }
    if (context.EvaluationDepth != 0 || context.ExpressionDepth != 0) std::abort();
  }
  return 0;
}
