#pragma once
// An expression compiled once at analysis and held by the record it belongs to (an assignment,
// a For, Return or bare-call line), in memory of its own.

#include "language/interpreter/analysis/record_forms.h"
#include "language/interpreter/evaluation/compiled_arena.h"
#include "language/interpreter/evaluation/compiled_expression.h"
#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

class HeldExpression {
 public:
  HeldExpression(InterpreterContext& context, TextView text)
      : expression_(CompileExpression(context, text), arena_) {}
  HeldExpression(const HeldExpression&) = delete;
  HeldExpression& operator=(const HeldExpression&) = delete;

  const CompiledExpression& Expression() const { return expression_; }

 private:
  CompiledArena arena_;  // declared first: built before the expression, destroyed after it
  CompiledExpression expression_;
};

}  // namespace bromwich
