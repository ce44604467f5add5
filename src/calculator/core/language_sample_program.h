#pragma once
// The user's program as the sample generation sees it: p is set on the immediate page to the value
// of the statement LaplaceVariableStatement, directly, and each run goes through the run driver
// with clear-first false.

#include <utility>

#include "calculator/core/laplace_variable.h"
#include "language/interpreter/execution/sample_program.h"
#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

class LanguageSampleProgram : public SampleProgram {
 public:
  // The context (with its display window) is the caller's and must outlive this object; its
  // reserved-word tables must be built already.
  LanguageSampleProgram(InterpreterContext& context, Text program)
      : context_(context), program_(std::move(program)), p_(context) {}

  void SetProgram(Text program) { program_ = std::move(program); }

  bool SetP(double re, double im) override;
  bool Run(ComplexValue& value) override;

 private:
  InterpreterContext& context_;
  Text program_;
  LaplaceVariableSlot p_;  // p's memory, found once while the names hold
};

}  // namespace bromwich
