#pragma once
// The way into the calculation language: one interpreter context with its options, the program
// text and the stop request. The windows own one; the CLI, tests, benches and fuzz targets start
// every interpreter through it.

#include <memory>

#include "calculator/core/enter_line.h"
#include "language/interpreter/execution/display_window.h"
#include "language/interpreter/execution/sample_program.h"
#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

struct SessionOptions {
  bool caseSensitive = false;  // "変数の大文字小文字を区別！！" (start state: not ticked)
  bool singleDisplay = true;  // "結果を単精度表示" (start state: ticked)
};

struct RunOutcome {
  bool ok = false;     // the run driver's result
  ComplexValue value;  // Main's value when ok
};

class CalculatorSession {
 public:
  // display may be null (messages dropped); it must outlive the session or be replaced first.
  explicit CalculatorSession(DisplayWindow* display = nullptr, SessionOptions options = {});
  ~CalculatorSession();
  CalculatorSession(const CalculatorSession&) = delete;
  CalculatorSession& operator=(const CalculatorSession&) = delete;

  InterpreterContext& Context();
  DisplayWindow& Display();
  void SetDisplay(DisplayWindow* display);

  const SessionOptions& Options() const;
  void SetCaseSensitive(bool caseSensitive);
  void SetSingleDisplay(bool singleDisplay);

  // The program text as the editor holds it; a change clears ProgramAnalysed.
  const Text& ProgramText() const;
  void SetProgramText(Text program);

  // The stop request (the Stop button, Ctrl+C), polled by the executor and the generation; may
  // be set from any thread.
  void RequestStop();
  void ClearStop();
  bool StopRequested() const;

  // The calculator's Enter on one input line.
  EnterOutcome Enter(TextView line);
  // The global p = value exactly (SetLaplaceVariable with LaplaceRounding::Exact).
  bool SetLaplaceVariable(ComplexValue p);
  // The run of the program text through the run driver.
  RunOutcome RunProgram(bool clearFirst);
  // The test run: p set to `p`, then the program run with clear-first false.
  RunOutcome TestRun(ComplexValue p);
  // The program as the sample generation sees it, on this session's context.
  SampleProgram& GenerationProgram();
  // Erases every variable and clears ProgramAnalysed.
  void ClearAllMemories();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace bromwich
