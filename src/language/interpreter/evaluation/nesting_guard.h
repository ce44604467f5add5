#pragma once
// Bounds the nesting and the work of evaluation, so that deep or pathological input fails in
// order instead of overflowing the stack or running for minutes. Reaching a bound raises
// LanguageFault NestingTooDeep, which the nearest guard turns into a failed evaluation or run.

#include <cstddef>

#include "language/interpreter/interpreter_context.h"
#include "language/text/fault.h"

namespace bromwich {

// Deepest parenthesis nesting accepted within one expression or condition text.
inline constexpr int kMaxParenthesisDepth = 100;
// Deepest nesting of evaluations and page runs (each sub-expression, nested condition or call
// counts one).
inline constexpr int kMaxEvaluationDepth = 200;
// Work allowed to one evaluation, in characters of the texts it evaluates (page runs it calls
// have budgets of their own).
inline constexpr long kMaxEvaluationWork = 20'000'000;

// Raises the fault of a bound reached, with the counts as they stand then.
[[noreturn, gnu::cold, gnu::noinline]] inline void NestingBoundReached(InterpreterContext& context,
                                                                       int evaluationDepth,
                                                                       int expressionDepth,
                                                                       long work,
                                                                       const char* what) {
  context.EvaluationDepth = evaluationDepth;
  context.ExpressionDepth = expressionDepth;
  context.EvaluationWork = work;
  throw LanguageFault(FaultKind::NestingTooDeep, what);
}

// Enters `count` nested evaluations in a row, of texts of works[0], works[1]… characters,
// counted in registers: throws when a bound is reached, the counts as they stand then.
inline void EnterNestings(InterpreterContext& context, const std::size_t* works,
                          std::size_t count) {
  int evaluationDepth = context.EvaluationDepth;
  int expressionDepth = context.ExpressionDepth;
  long work = context.EvaluationWork;
  for (std::size_t k = 0; k < count; ++k) {
    if (evaluationDepth >= kMaxEvaluationDepth) [[unlikely]] {
      NestingBoundReached(context, evaluationDepth, expressionDepth, work, "nesting too deep");
    }
    if (expressionDepth == 0) work = 0;
    work += static_cast<long>(works[k]) + 1;
    if (work > kMaxEvaluationWork) [[unlikely]] {
      NestingBoundReached(context, evaluationDepth, expressionDepth, work,
                          "expression too complex");
    }
    ++evaluationDepth;
    ++expressionDepth;
  }
  context.EvaluationDepth = evaluationDepth;
  context.ExpressionDepth = expressionDepth;
  context.EvaluationWork = work;
}

// Enters one nested evaluation of a text of `work` characters.
inline void EnterNesting(InterpreterContext& context, std::size_t work) {
  EnterNestings(context, &work, 1);
}

inline void LeaveNesting(InterpreterContext& context) {
  --context.EvaluationDepth;
  --context.ExpressionDepth;
}

// One nested evaluation of a text of `work` characters.
class NestingGuard {
 public:
  NestingGuard(InterpreterContext& context, std::size_t work) : context_(context) {
    EnterNesting(context, work);
  }
  ~NestingGuard() { LeaveNesting(context_); }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  InterpreterContext& context_;
};

// Puts both nesting counts back to what they were at its construction when it goes: around an
// evaluation that enters and leaves nestings step by step instead of through NestingGuards.
class NestingRestore {
 public:
  explicit NestingRestore(InterpreterContext& context)
      : context_(context),
        evaluationDepth_(context.EvaluationDepth),
        expressionDepth_(context.ExpressionDepth) {}
  ~NestingRestore() {
    context_.EvaluationDepth = evaluationDepth_;
    context_.ExpressionDepth = expressionDepth_;
  }
  NestingRestore(const NestingRestore&) = delete;
  NestingRestore& operator=(const NestingRestore&) = delete;

 private:
  InterpreterContext& context_;
  int evaluationDepth_;
  int expressionDepth_;
};

// Around the run of a page (a Function page called from an expression, or the executor running
// a page): counts toward the nesting bound, and gives the page's statements work budgets of
// their own, so that a long loop inside a called Function is not cut short.
class PageRunGuard {
 public:
  explicit PageRunGuard(InterpreterContext& context)
      : context_(context),
        savedExpressionDepth_(context.ExpressionDepth),
        savedWork_(context.EvaluationWork) {
    if (context.EvaluationDepth >= kMaxEvaluationDepth) {
      throw LanguageFault(FaultKind::NestingTooDeep, "nesting too deep");
    }
    ++context.EvaluationDepth;
    context.ExpressionDepth = 0;
  }
  ~PageRunGuard() {
    --context_.EvaluationDepth;
    context_.ExpressionDepth = savedExpressionDepth_;
    context_.EvaluationWork = savedWork_;
  }
  PageRunGuard(const PageRunGuard&) = delete;
  PageRunGuard& operator=(const PageRunGuard&) = delete;

 private:
  InterpreterContext& context_;
  int savedExpressionDepth_;
  long savedWork_;
};

}  // namespace bromwich
