#pragma once
// The run service: the calculator session on a worker thread of its own. The windows hand it
// requests (an input line, a parameter box's value, p, a program run, a generation, erasing
// memories), which run one after the other on the worker; each request's `done` runs on the
// window thread once it has ended. What a run shows comes back as DisplayDelta values, a message
// that waits as messageRaised with its diagnosed cause (the worker waits until DismissMessage),
// and the memories through
// looks (Peek) served between program lines, while a message waits or when the worker is free.
// Stop is an atomic request polled where the program polls it. Qt Core only.

#include <QObject>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "calculator/core/calculator_session.h"
#include "calculator/core/memory_rows.h"
#include "calculator/core/memory_snapshot.h"
#include "language/interpreter/analysis/reading_warnings.h"
#include "language/interpreter/diagnosis/diagnosis_reason.h"
#include "qt/service/display_delta.h"
#include "qt/service/mailbox.h"
#include "qt/service/stop_flags.h"
#include "transform/core/automatic_inversion.h"
#include "transform/core/fft_error_estimate.h"
#include "transform/core/sample_generation.h"
#include "transform/core/transform_params.h"

namespace bromwich {

// What a generation does first, in the same request: erase every variable, set p.
struct GenerationPrelude {
  bool clearMemories = false;
  std::optional<ComplexValue> p;
};

class RunService : public QObject {
  Q_OBJECT

 public:
  // What a request does on the worker; what it returns runs on the window thread afterwards.
  using Done = std::function<void()>;
  using Work = std::function<Done(CalculatorSession& session, GenerationObserver& generation)>;

  explicit RunService(QObject* parent = nullptr);
  ~RunService() override;
  RunService(const RunService&) = delete;
  RunService& operator=(const RunService&) = delete;

  // The program text (as the editor holds it) and the options every later request runs with.
  void SetProgramText(Text program);
  const Text& ProgramText() const;
  void SetOptions(SessionOptions options);
  const SessionOptions& Options() const;

  // Hands `work` to the worker; the service is busy until its `done` has run.
  void Submit(Work work);
  // Hands a look at the session to the worker, served at its next safe point; never busy.
  void Peek(Work look);

  // The session, for tests only while the service is idle (the worker does not touch it then).
  CalculatorSession& IdleSession();

  // A request is waiting or running.
  bool Busy() const { return pending_ > 0; }
  // A message waits for the user.
  bool WaitingForUser() const { return waiting_; }
  bool Idle() const { return !Busy() && !WaitingForUser(); }
  // Looks handed over whose results have not come back yet.
  int LooksPending() const { return looksPending_; }

  // The Stop button: the program ends before its next line (during a generation: the
  // generation before its next sample, the program after StopFlags::kGenerationGrace).
  void RequestStop();
  // The user has dismissed the waiting message: the run goes on.
  void DismissMessage();
  // Whether the execution list is shown (the executor then selects the current line).
  void SetProgramListShown(bool shown);
  // Stops what runs, releases a waiting message, drops what waits and ends the worker; true when
  // it ended within `deadline`. Requests are dropped from then on.
  bool Shutdown(std::chrono::milliseconds deadline = std::chrono::milliseconds(2000));

  // The requests of the windows (run_requests.cpp).
  void Enter(Text line, std::function<void(const EnterOutcome&)> done);
  void EvaluateReal(Text line, std::function<void(bool ok, double real)> done);
  void SetLaplaceVariable(ComplexValue p);
  void TestRun(ComplexValue p, std::function<void(const RunOutcome&)> done);
  void RunProgram(bool clearFirst, std::function<void(const RunOutcome&)> done);
  void ClearAllMemories();
  void ClearPageMemories(int page);
  void ClearGlobalMemories();
  void EraseMemory(int page, int row);
  // The generation into a copy of `channels`, handed back with the outcome.
  using GenerationDone = std::function<void(GenerationOutcome, std::shared_ptr<const Channels>)>;
  void Generate(const GenerationPrelude& prelude, TransformParams params,
                std::shared_ptr<Channels> channels, GenerationDone done);
  // The automatic inversion of the program at `times` (the window's check of a result).
  void CheckInversion(std::vector<double> times, AutomaticOptions options,
                      std::function<void(const AutomaticResult&)> done);
  // The check of an FFT result of the program's data: the automatic inversion at `times` and
  // the FFT's own error estimate at every tₙ.
  using FftCheckDone = std::function<void(const AutomaticResult&, const std::vector<FftError>&)>;
  void CheckFftInversion(std::vector<double> times, AutomaticOptions options,
                         TransformParams params, std::shared_ptr<const Channels> channels,
                         FftCheckDone done);
  // How the first pass reads `program` (reading_warnings.h) in the session's context: a look,
  // asked once a run has ended.
  void PeekReading(Text program, std::function<void(const std::vector<ReadingWarning>&)> done);
  void PeekMemories(std::function<void(const MemorySnapshot&)> done);
  void PeekMemoryDetail(int page, int row, Text pageTitle,
                        std::function<void(const MemoryDetail&)> done);

 signals:
  void displayChanged(const bromwich::DisplayDelta& delta);
  // A message waits until DismissMessage; `reason` is the cause the diagnosis found for a failed
  // line or a failed first pass, diagnosed on the worker as the failure left the memories.
  void messageRaised(const bromwich::Text& message, const bromwich::DiagnosisReason& reason);
  void busyChanged(bool busy);
  void waitingChanged(bool waiting);

 private:
  struct Settings {
    Text program;
    SessionOptions options;
  };
  struct Worker;

  void Finish(const Done& done);
  // Worker thread.
  void RunOne(const std::shared_ptr<const Settings>& settings, const Work& work);
  void ServePeeks();
  void PostToWindow(Done done);
  void ShowMessage(const Text& message);
  // Runs what the other thread has posted so far, in order.
  static void Drain(Mailbox& mailbox);

  std::shared_ptr<const Settings> settings_;
  StopFlags stops_;
  std::unique_ptr<Worker> worker_;
  QThread thread_;
  QObject* workerContext_;  // lives on thread_: woken there to run the requests
  Mailbox toWorker_;
  Mailbox toWindow_;
  QTimer publishTimer_;  // asks the worker for its display while busy
  int pending_ = 0;
  int looksPending_ = 0;
  bool waiting_ = false;
  bool shutDown_ = false;
  std::mutex peeksMutex_;
  std::vector<Work> peeks_;
};

}  // namespace bromwich
