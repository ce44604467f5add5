#pragma once
// Runs small programs through the run driver on a fresh interpreter with a recording display.

#include <initializer_list>
#include <string>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "support/recording_display.h"

namespace bromwich::test {

// The lines joined with CR LF, as the editor holds them.
inline Text Program(std::initializer_list<const char*> lines) {
  Text text;
  for (const char* line : lines) {
    if (!text.empty()) text += U"\r\n";
    text += FromUtf8(line);
  }
  return text;
}

struct ProgramRun {
  RecordingDisplay display;
  CalculatorSession session{&display};
  InterpreterContext& context = session.Context();
  bool ok = false;
  ComplexValue value;

  // An input line on the immediate page (assignment or declaration).
  ProgramRun& Line(const char* line) {
    double re = 0, im = 0;
    context.ImmediatePage().AImidateStatement(FromUtf8(line), re, im);
    return *this;
  }

  ProgramRun& Run(const Text& program, bool clearFirst = false) {
    session.SetProgramText(program);
    const RunOutcome outcome = session.RunProgram(clearFirst);
    ok = outcome.ok;
    value = outcome.value;
    return *this;
  }

  // An expression evaluated on the immediate page (it sees globals, then Main's variables).
  ComplexValue Eval(const char* expression) {
    double re = 0, im = 0;
    if (!context.ImmediatePage().ACalcu(FromUtf8(expression), re, im)) {
      ADD_FAILURE() << "cannot evaluate " << expression;
    }
    return {re, im};
  }

  std::string Kai() const { return ToUtf8(display.kai); }
  std::string Messages() const {
    std::string all;
    for (const Text& m : display.messages) all += ToUtf8(m) + "\n";
    return all;
  }
};

}  // namespace bromwich::test
