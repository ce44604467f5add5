#pragma once
// How the program fuzz target turns its bytes into a run, shared with the test that replays the
// inputs it found: an optional input line before a NUL byte, then the program text. Names compare
// exactly for inputs of odd length.

#include <functional>
#include <string_view>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich::test {

// Analyses and runs the program of `bytes` on the session with p = 1+1j, runs it again on the same
// analysis with clear-first, then reads what the runs left from the calculator's line.
// resetBudget renews the step budget of the session's display before the second run.
inline void RunProgramInput(CalculatorSession& session, std::string_view bytes,
                            const std::function<void()>& resetBudget) {
  session.SetCaseSensitive((bytes.size() % 2) == 1);
  InterpreterContext& context = session.Context();
  double re = 0, im = 0;
  context.ImmediatePage().AImidateStatement(U"p=1+1j", re, im);
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) {
    context.ImmediatePage().AImidateStatement(FromUtf8(bytes.substr(0, nul)), re, im);
  }
  session.SetProgramText(FromUtf8(nul == std::string_view::npos ? bytes : bytes.substr(nul + 1)));
  session.RunProgram(false);
  resetBudget();
  session.RunProgram(true);
  context.ImmediatePage().ACalcu(U"x+y", re, im);
}

}  // namespace bromwich::test
