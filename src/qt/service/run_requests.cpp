// The requests of the windows, each one Submit or Peek of the run service.
#include "calculator/core/calculator_session.h"
#include "calculator/core/memory_rows.h"
#include "language/interpreter/evaluation/condition_tokens.h"
#include "language/interpreter/execution/immediate_statement.h"
#include "language/interpreter/interpreter_context.h"
#include "qt/service/run_service.h"

namespace bromwich {

// The line and the callback move into the closure because it runs later on the worker, after this
// call has returned. The outcome travels back inside the returned closure, so the callback reads a
// finished value and needs no access to the session.
void RunService::Enter(Text line, std::function<void(const EnterOutcome&)> done) {
  Submit([line = std::move(line), done = std::move(done)](CalculatorSession& session,
                                                          GenerationObserver&) -> Done {
    EnterOutcome outcome = session.Enter(line);
    return [done, outcome = std::move(outcome)] { done(outcome); };
  });
}

void RunService::EvaluateReal(Text line, std::function<void(bool ok, double real)> done) {
  Submit([line = std::move(line), done = std::move(done)](CalculatorSession& session,
                                                          GenerationObserver&) -> Done {
    // Starts at 0.0 so the callback gets a defined number even if a failed evaluation writes
    // nothing; `ok` tells whether the number counts.
    double real = 0.0;
    const bool ok = EvalImmediateReal(session.Context(), line, real);
    return [done, ok, real] { done(ok, real); };
  });
}

void RunService::SetLaplaceVariable(ComplexValue p) {
  Submit([p](CalculatorSession& session, GenerationObserver&) -> Done {
    session.SetLaplaceVariable(p);
    // An empty Done is allowed: Finish skips the call but still counts the request down, so the
    // service can leave its busy state.
    return {};
  });
}

void RunService::TestRun(ComplexValue p, std::function<void(const RunOutcome&)> done) {
  Submit([p, done = std::move(done)](CalculatorSession& session, GenerationObserver&) -> Done {
    const RunOutcome outcome = session.TestRun(p);
    return [done, outcome] { done(outcome); };
  });
}

// The program text is no parameter here. Submit captures the settings current at this moment and
// RunOne applies them first, so edits made after this call do not reach this run.
void RunService::RunProgram(bool clearFirst, std::function<void(const RunOutcome&)> done) {
  Submit([clearFirst, done = std::move(done)](CalculatorSession& session,
                                              GenerationObserver&) -> Done {
    const RunOutcome outcome = session.RunProgram(clearFirst);
    return [done, outcome] { done(outcome); };
  });
}

// Queued like a run, so the erasure takes effect after the requests already waiting and not in the
// middle of one.
void RunService::ClearAllMemories() {
  Submit([](CalculatorSession& session, GenerationObserver&) -> Done {
    session.ClearAllMemories();
    return {};
  });
}

void RunService::ClearPageMemories(int page) {
  Submit([page](CalculatorSession& session, GenerationObserver&) -> Done {
    // The qualification is needed: inside a member function the unqualified name finds
    // RunService::ClearPageMemories, which hides the free function of the same name.
    bromwich::ClearPageMemories(session, page);
    return {};
  });
}

void RunService::ClearGlobalMemories() {
  Submit([](CalculatorSession& session, GenerationObserver&) -> Done {
    bromwich::ClearGlobalMemories(session);
    return {};
  });
}

// Page and row are fixed now but looked up when the request runs, after whatever earlier requests
// have done to the memories.
void RunService::EraseMemory(int page, int row) {
  Submit([page, row](CalculatorSession& session, GenerationObserver&) -> Done {
    bromwich::EraseMemory(session, page, row);
    return {};
  });
}

// Only the shared pointer is moved, not the data behind it: the generation works on the very
// object the caller passed. Window code must therefore leave that object alone until `done` runs.
void RunService::Generate(const GenerationPrelude& prelude, TransformParams params,
                          std::shared_ptr<Channels> channels, GenerationDone done) {
  Submit([prelude, params, channels = std::move(channels), done = std::move(done)](
             CalculatorSession& session, GenerationObserver& observer) mutable -> Done {
    // Clearing comes before p is set, so that the erasure cannot affect the value given for this
    // generation. Doing both inside one request keeps any other request from running between them
    // and the generation.
    if (prelude.clearMemories) session.ClearAllMemories();
    if (prelude.p) session.SetLaplaceVariable(*prelude.p);
    const GenerationOutcome outcome =
        GenerateSampleData(params, *channels, session.GenerationProgram(), observer);
    // The result is handed on as a pointer to const, so the window side receives the channels for
    // reading only.
    return [done, outcome, result = std::shared_ptr<const Channels>(channels)] {
      done(outcome, result);
    };
  });
}

void RunService::CheckInversion(std::vector<double> times, AutomaticOptions options,
                                std::function<void(const AutomaticResult&)> done) {
  // Replaces any stop function the caller supplied, and must be set before `options` is moved into
  // the closure below. The worker calls it during the inversion; it reads only atomics and is also
  // true once the service shuts down.
  options.stop = [this] { return stops_.Stopped(); };
  Submit([times = std::move(times), options = std::move(options), done = std::move(done)](
             CalculatorSession& session, GenerationObserver&) -> Done {
    // The program fails at some points without a message waiting for each.
    const QuietAttempt quiet(session.Context());
    // Held by shared_ptr because Done is a std::function, whose copies would otherwise copy the
    // whole result. The callback gets a reference that is valid only while the closure lives, so
    // it must copy what it wants to keep.
    auto result = std::make_shared<const AutomaticResult>(
        InvertAutomatically(session.GenerationProgram(), times, options));
    return [done, result] { done(*result); };
  });
}

void RunService::CheckFftInversion(std::vector<double> times, AutomaticOptions options,
                                   TransformParams params, std::shared_ptr<const Channels> channels,
                                   FftCheckDone done) {
  options.stop = [this] { return stops_.Stopped(); };
  Submit([times = std::move(times), options = std::move(options), params,
          channels = std::move(channels),
          done = std::move(done)](CalculatorSession& session, GenerationObserver&) -> Done {
    // Lives until the closure returns, so it covers both the inversion and the error estimate
    // after it.
    const QuietAttempt quiet(session.Context());
    auto result = std::make_shared<const AutomaticResult>(
        InvertAutomatically(session.GenerationProgram(), times, options));
    // A stopped inversion skips the estimate and yields an empty list, so the callback has to
    // expect fewer errors than times. The same stop function goes to the estimate, since Stop may
    // also come after the inversion has finished.
    auto fft = std::make_shared<const std::vector<FftError>>(
        result->stopped
            ? std::vector<FftError>{}
            : EstimateFftError(session.GenerationProgram(), params, *channels, options.stop));
    return [done, result, fft] { done(*result, *fft); };
  });
}

// A look does not apply the current settings, so the session may still hold an older program. That
// is why the text to examine is passed in, while the context is the one the session has at that
// moment.
void RunService::PeekReading(Text program,
                             std::function<void(const std::vector<ReadingWarning>&)> done) {
  Peek([program = std::move(program), done = std::move(done)](CalculatorSession& session,
                                                              GenerationObserver&) -> Done {
    auto warnings = std::make_shared<const std::vector<ReadingWarning>>(
        ReadingWarnings(session.Context(), program));
    return [done, warnings] { done(*warnings); };
  });
}

void RunService::PeekMemories(std::function<void(const MemorySnapshot&)> done) {
  Peek([done = std::move(done)](CalculatorSession& session, GenerationObserver&) -> Done {
    // Taken on the worker, the thread that uses the session, so no lock on the session is needed;
    // the window sees only the finished object.
    auto snapshot = std::make_shared<const MemorySnapshot>(TakeMemorySnapshot(session));
    return [done, snapshot] { done(*snapshot); };
  });
}

void RunService::PeekMemoryDetail(int page, int row, Text pageTitle,
                                  std::function<void(const MemoryDetail&)> done) {
  Peek([page, row, pageTitle = std::move(pageTitle), done = std::move(done)](
           CalculatorSession& session, GenerationObserver&) -> Done {
    // The title is supplied by the caller and kept in the closure, so the worker need not ask the
    // windows for it.
    auto detail =
        std::make_shared<const MemoryDetail>(ShowMemoryDetail(session, page, row, pageTitle));
    return [done, detail] { done(*detail); };
  });
}

}  // namespace bromwich
