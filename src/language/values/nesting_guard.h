#pragma once
// Bounds the nesting of evaluation (sub-expressions, conditions, function and page calls) so that
// deep input fails in order instead of overflowing the stack. Reaching the bound raises
// LanguageFault NestingTooDeep, which the nearest guard turns into a failed evaluation or run.

#include "language/values/fault.h"
#include "language/values/interpreter_context.h"

namespace bromwich {

// Deepest parenthesis nesting accepted within one expression or condition text.
inline constexpr int kMaxParenthesisDepth = 100;
// Deepest nesting of evaluations (each sub-expression, nested condition or call counts one).
inline constexpr int kMaxEvaluationDepth = 200;

class NestingGuard {
 public:
  explicit NestingGuard(InterpreterContext& context) : depth_(context.EvaluationDepth) {
    if (depth_ >= kMaxEvaluationDepth) {
      throw LanguageFault(FaultKind::NestingTooDeep, "nesting too deep");
    }
    ++depth_;
  }
  ~NestingGuard() { --depth_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace bromwich
