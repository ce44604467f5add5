#pragma once
// A fresh interpreter in the calculator's start state (tables built, names compared ignoring
// case), recording what it shows, with a shortcut that evaluates an input line.

#include <gtest/gtest.h>

#include <string>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/execution/immediate_statement.h"
#include "language/interpreter/interpreter_context.h"
#include "support/recording_display.h"

namespace bromwich::test {

class LanguageTest : public ::testing::Test {
 protected:
  ClsCode& Immediate() { return context.ImmediatePage(); }

  // The input line's value as full-precision text, or "Error".
  std::string Eval(const std::string& line) {
    ComplexValue value;
    if (!EvalImmediateLine(context, FromUtf8(line), value)) return "Error";
    return ToUtf8(ComplexToText(value, false));
  }

  // An immediate statement (declarations, assignments) on the immediate page.
  bool Statement(const std::string& line) {
    double re = 0, im = 0;
    return Immediate().AImidateStatement(FromUtf8(line), re, im);
  }

  // Runs each line in order, declarations as immediate statements (their results ignored).
  void Run(std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
      const std::string s = line;
      if (s.rfind("Dim ", 0) == 0 || s.rfind("Global ", 0) == 0) {
        Statement(s);
      } else {
        Eval(s);
      }
    }
  }

  RecordingDisplay display;
  CalculatorSession session{&display};
  InterpreterContext& context = session.Context();
};

}  // namespace bromwich::test
