/*
 * Runs calculator requests one after the other on a worker thread and brings their results back to
 * the window thread. Submit posts the work with the current settings to one mailbox; RunOne
 * applies the settings, runs the work and posts Finish to the other. Looks wait in a list of their
 * own under a mutex, so they can be served in the middle of a run. The counters and the waiting
 * and shutdown flags have no lock: they belong to the window thread, and worker code changes them
 * only through posted closures. Stop requests cross directly, as atomics.
 */
#include "qt/service/run_service.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>
#include <new>

#include "language/interpreter/diagnosis/failure_diagnosis.h"
#include "qt/service/message_gate.h"
#include "qt/service/worker_display.h"
#include "qt/service/worker_generation_observer.h"

namespace bromwich {

namespace {

// How often the windows ask a busy worker for its display.
constexpr int kPublishIntervalMs = 25;

}  // namespace

// The members depend on their order: the display keeps a reference to the gate, and the session
// and the observer are built on the display. The message and peek links go through
// service.worker_, which is set only after this constructor returns, so nothing may trigger them
// during construction.
struct RunService::Worker {
  explicit Worker(RunService& service)
      : display(
            WorkerDisplay::Links{[&service](DisplayDelta&& delta) {
                                   service.PostToWindow([&service, d = std::move(delta)] {
                                     if (!service.shutDown_) emit service.displayChanged(d);
                                   });
                                 },
                                 [&service](const Text& message) { service.ShowMessage(message); },
                                 [&service] { service.ServePeeks(); }},
            service.stops_, gate),
        session(&display),
        generation(display, service.stops_) {}

  MessageGate gate;
  WorkerDisplay display;
  CalculatorSession session;
  WorkerGenerationObserver generation;
  // The settings the session has, compared by identity; held, so that no later settings can be
  // made at the same address and pass for them.
  std::shared_ptr<const Settings> applied;
};

RunService::RunService(QObject* parent)
    : QObject(parent),
      settings_(std::make_shared<const Settings>()),
      worker_(std::make_unique<Worker>(*this)),
      workerContext_(new QObject) {
  thread_.setObjectName(QStringLiteral("bromwich-run"));
  // The context object has no parent because Qt refuses to move an object with a parent to another
  // thread.
  workerContext_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, workerContext_, &QObject::deleteLater);
  publishTimer_.setInterval(kPublishIntervalMs);
  // The tick only sets an atomic flag; the worker publishes when it next checks it. At 25 ms that
  // is at most about 40 requested deltas a second, however fast the program runs.
  connect(&publishTimer_, &QTimer::timeout, this, [this] { worker_->display.RequestPublish(); });
  thread_.start();
}

RunService::~RunService() {
  if (!Shutdown()) {
    // A worker that does not come back (a built-in that never polls Stop) must not outlive the
    // process's cleanup.
    std::fputs("bromwich: the run did not end; leaving\n", stderr);
    // quick_exit does not flush open streams, so this has to come first.
    std::fflush(nullptr);
    std::quick_exit(1);
  }
}

void RunService::SetProgramText(Text program) {
  // Settings are compared by identity in RunOne, so keeping the same object for unchanged text
  // spares the session from being given its program again.
  if (program == settings_->program) return;
  settings_ = std::make_shared<const Settings>(Settings{std::move(program), settings_->options});
}

const Text& RunService::ProgramText() const { return settings_->program; }

void RunService::SetOptions(SessionOptions options) {
  settings_ = std::make_shared<const Settings>(Settings{settings_->program, options});
}

const SessionOptions& RunService::Options() const { return settings_->options; }

void RunService::Submit(Work work) {
  if (shutDown_) return;
  // Only the first request of a busy stretch clears the stop. One submitted while others are
  // pending leaves it set, so a Stop also reaches the requests queued behind the running one.
  if (pending_++ == 0) {
    stops_.Clear();  // a stop belongs to the request it was asked for
    publishTimer_.start();
    emit busyChanged(true);
  }
  // Post before waking: a worker woken first could find the mailbox empty and leave the request
  // lying until the next wake. One Drain may take several requests; the later wakes then find
  // nothing to do.
  toWorker_.Post([this, settings = settings_, work = std::move(work)] { RunOne(settings, work); });
  QMetaObject::invokeMethod(
      workerContext_, [this] { Drain(toWorker_); }, Qt::QueuedConnection);
}

void RunService::Drain(Mailbox& mailbox) {
  while (Mailbox::Call call = mailbox.Take()) call();
}

void RunService::Peek(Work look) {
  if (shutDown_) return;
  ++looksPending_;
  {
    std::lock_guard lock(peeksMutex_);
    peeks_.push_back(std::move(look));
  }
  // Two ways lead to the look: this one reaches a worker that is inside a run or waiting on a
  // message, the queued call below an idle one. Whichever comes second finds the list empty.
  worker_->display.RequestPeek();
  QMetaObject::invokeMethod(
      workerContext_, [this] { ServePeeks(); }, Qt::QueuedConnection);
}

void RunService::RunOne(const std::shared_ptr<const Settings>& settings, const Work& work) {
  if (stops_.ShuttingDown()) return;
  Worker& w = *worker_;
  if (w.applied != settings) {
    w.session.SetProgramText(settings->program);
    w.session.SetCaseSensitive(settings->options.caseSensitive);
    w.session.SetSingleDisplay(settings->options.singleDisplay);
    w.applied = settings;
  }
  Done done;
  try {
    done = work(w.session, w.generation);
  } catch (const std::bad_alloc&) {
    std::fputs("bromwich: out of memory\n", stderr);
    done = [] { QCoreApplication::exit(1); };
  }
  // The display goes into the window mailbox before Finish, so the windows have the last output
  // when `done` runs.
  w.display.Publish();
  ServePeeks();
  PostToWindow([this, done = std::move(done)] { Finish(done); });
}

void RunService::Finish(const Done& done) {
  if (shutDown_) return;
  // Counted down before `done`, which may submit again. With one request pending, the count goes 1
  // to 0, the new Submit raises it to 1 and restarts the timer, and the check below then leaves
  // the service busy.
  --pending_;
  if (done) done();
  if (pending_ == 0) {
    publishTimer_.stop();
    emit busyChanged(false);
  }
}

void RunService::ServePeeks() {
  std::vector<Work> looks;
  {
    std::lock_guard lock(peeksMutex_);
    // Swapped out so that the looks run without the lock; Peek on the window thread is not held up
    // by a slow one.
    looks.swap(peeks_);
  }
  for (const Work& look : looks) {
    if (stops_.ShuttingDown()) return;
    Done done = look(worker_->session, worker_->generation);
    PostToWindow([this, done = std::move(done)] {
      if (shutDown_) return;
      --looksPending_;
      if (done) done();
    });
  }
}

void RunService::PostToWindow(Done done) {
  toWindow_.Post(std::move(done));
  QMetaObject::invokeMethod(
      this, [this] { Drain(toWindow_); }, Qt::QueuedConnection);
}

void RunService::ShowMessage(const Text& message) {
  CalculatorSession& session = worker_->session;
  // Diagnosed here on the worker, before the message is posted, because it reads the session.
  DiagnosisReason reason = DiagnoseRunMessage(session.Context(), session.ProgramText(), message);
  PostToWindow([this, message, reason = std::move(reason)] {
    if (shutDown_) return;
    waiting_ = true;
    emit waitingChanged(true);
    emit messageRaised(message, reason);
  });
}

void RunService::DismissMessage() {
  // Ignores a repeated dismissal, which could otherwise reach the gate when no message is shown.
  if (!waiting_) return;
  waiting_ = false;
  worker_->gate.Dismiss();
  emit waitingChanged(false);
}

void RunService::RequestStop() { stops_.RequestStop(); }

CalculatorSession& RunService::IdleSession() { return worker_->session; }

void RunService::SetProgramListShown(bool shown) { worker_->display.SetProgramListShown(shown); }

bool RunService::Shutdown(std::chrono::milliseconds deadline) {
  if (!thread_.isRunning()) return true;
  shutDown_ = true;
  publishTimer_.stop();
  // The flag is set before the gate opens, so a worker released from a message already sees the
  // shutdown when it next polls. quit() ends only the event loop; the running request must return
  // by itself, and wait() gives false if that takes longer than the deadline.
  stops_.Shutdown();
  worker_->gate.Release();
  thread_.quit();
  return thread_.wait(QDeadlineTimer(deadline.count()));
}

}  // namespace bromwich
