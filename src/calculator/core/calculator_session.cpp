/*
 * Keeps one interpreter context together with its options, program text and stop flag, and passes
 * each call on to the language's free functions. The option values are held twice, in the options
 * and in the context's flags, and the setters write both. New program text goes to the
 * generation's program as well and clears ProgramAnalysed. Both kinds of run end in RunProgram,
 * which clears the stop flag first.
 */
#include "calculator/core/calculator_session.h"

#include <atomic>

#include "calculator/core/language_sample_program.h"
#include "calculator/core/laplace_variable.h"
#include "calculator/core/session_display.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/execution/run_driver.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"

namespace bromwich {

// Members are constructed in the order declared and each uses earlier ones: display is given stop,
// context the display, generation the context. Reordering them would hand over objects not yet
// constructed.
struct CalculatorSession::State {
  State(DisplayWindow* target, SessionOptions initial)
      : options(initial), display(target, stop), context(&display), generation(context, {}) {}

  SessionOptions options;
  Text program;
  std::atomic<bool> stop = false;  // set from any thread
  SessionDisplay display;
  InterpreterContext context;
  LanguageSampleProgram generation;
};

CalculatorSession::CalculatorSession(DisplayWindow* display, SessionOptions options)
    : state_(std::make_unique<State>(display, options)) {
  BuildReservedWords(state_->context);
  state_->context.CaseSensitiveNames = options.caseSensitive;
  state_->context.SingleDisplay = options.singleDisplay;
}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
CalculatorSession::~CalculatorSession() = default;

InterpreterContext& CalculatorSession::Context() { return state_->context; }
DisplayWindow& CalculatorSession::Display() { return state_->display; }
void CalculatorSession::SetDisplay(DisplayWindow* display) { state_->display.SetTarget(display); }

const SessionOptions& CalculatorSession::Options() const { return state_->options; }

void CalculatorSession::SetCaseSensitive(bool caseSensitive) {
  state_->options.caseSensitive = caseSensitive;
  state_->context.CaseSensitiveNames = caseSensitive;
}

void CalculatorSession::SetSingleDisplay(bool singleDisplay) {
  state_->options.singleDisplay = singleDisplay;
  state_->context.SingleDisplay = singleDisplay;
}

const Text& CalculatorSession::ProgramText() const { return state_->program; }

void CalculatorSession::SetProgramText(Text program) {
  // Setting the same text again keeps ProgramAnalysed as it is, so an unchanged program is not
  // marked for a new analysis.
  if (program == state_->program) return;
  state_->program = std::move(program);
  state_->generation.SetProgram(state_->program);
  state_->context.ProgramAnalysed = false;
}

void CalculatorSession::RequestStop() { state_->stop.store(true); }
void CalculatorSession::ClearStop() { state_->stop.store(false); }
bool CalculatorSession::StopRequested() const { return state_->stop.load(); }

EnterOutcome CalculatorSession::Enter(TextView line) { return EnterLine(state_->context, line); }

bool CalculatorSession::SetLaplaceVariable(ComplexValue p) {
  // The qualifier is needed: inside the class the plain name finds the member, which hides the
  // free function.
  return bromwich::SetLaplaceVariable(state_->context, p, LaplaceRounding::Exact);
}

RunOutcome CalculatorSession::RunProgram(bool clearFirst) {
  // A stop left over from an earlier run would otherwise still be set when this one starts; a
  // request made before this point is dropped.
  ClearStop();
  RunOutcome outcome;
  outcome.ok =
      RunDriver(state_->context, state_->program, outcome.value.re, outcome.value.im, clearFirst);
  // The driver writes straight into outcome.value, so a failed run is reset to the default value
  // here.
  if (!outcome.ok) outcome.value = {};
  return outcome;
}

RunOutcome CalculatorSession::TestRun(ComplexValue p) {
  if (!SetLaplaceVariable(p)) return {};
  return RunProgram(false);
}

SampleProgram& CalculatorSession::GenerationProgram() { return state_->generation; }

void CalculatorSession::ClearAllMemories() { bromwich::ClearAllMemories(state_->context); }

}  // namespace bromwich
