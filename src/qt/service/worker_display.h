#pragma once
// The display window of the session on the run service's worker thread. What the pages show is
// collected into a DisplayDelta and handed to the windows when they ask for it (at most a few
// dozen times a second), before a message waits and at the end of each request; the execution
// list the analysis reads back is kept here. A message blocks the worker until it is dismissed.
// At the executor's line boundary and while a message waits, the windows' looks at the memories
// are served.

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "language/interpreter/execution/display_window.h"
#include "qt/service/display_delta.h"
#include "qt/service/message_gate.h"
#include "qt/service/stop_flags.h"

namespace bromwich {

class WorkerDisplay final : public DisplayWindow {
 public:
  struct Links {
    std::function<void(DisplayDelta&&)> publish;   // hands a delta to the windows
    std::function<void(const Text&)> showMessage;  // hands a waiting message to the windows
    std::function<void()> servePeeks;              // runs the windows' looks at the session
  };
  WorkerDisplay(Links links, const StopFlags& stops, MessageGate& gate);

  // Window thread: ask for the next delta; ask for the looks to be served at the next safe
  // point; whether the execution list is visible.
  void RequestPublish() { publishWanted_.store(true, std::memory_order_relaxed); }
  void RequestPeek();
  void SetProgramListShown(bool shown) { listShown_.store(shown, std::memory_order_relaxed); }

  // Worker: hands what changed over now.
  void Publish();
  // The sample generation's side: its running state (the program's stop grace), status, meter.
  void SetGenerating(bool generating);
  bool Generating() const { return generating_; }
  void SetStatus(TextView text);
  void SetMeter(double value, bool initialise);

  void Errmessage(const Text& message) override;
  void SetLabel5(const Text& caption) override;
  void SetLabel5Visible(bool visible) override;
  void SetPGLb(const Text& caption) override;
  void SetPCLb(const Text& caption) override;
  void SetPGLbNumber(long long number) override;
  void SetPCLbNumber(long long number) override;
  void SetKai(const Text& caption) override;
  void SetKaiResult(ComplexValue value, bool single) override;
  void ClearProgramList() override;
  void AddProgramListEntry(const Text& entry) override;
  int ProgramListCount() const override;
  Text ProgramListEntry(int index) const override;
  void SetProgramListEntry(int index, const Text& entry) override;
  bool ProgramListVisible() const override;
  void SelectProgramListEntry(int index) override;
  bool StopRequested() const override;
  void SetMessageBoxColor(int red, int green, int blue) override;
  void ClearPageMemoryList() override;
  void ClearGlobalMemoryList() override;

 private:
  void MaybePublish() {
    if (publishWanted_.load(std::memory_order_relaxed)) Publish();
  }
  void ServePeeksIfWanted();

  Links links_;
  const StopFlags& stops_;
  MessageGate& gate_;
  std::atomic<bool> publishWanted_{false};
  std::atomic<bool> peekWanted_{false};
  std::atomic<bool> listShown_{false};
  DisplayDelta delta_;
  // Numbers and a run's value are made text only when handed over.
  std::optional<long long> pgNumber_, pcNumber_;
  std::optional<ComplexValue> kaiResult_;
  bool kaiSingle_ = false;
  std::vector<Text> list_;
  bool listChanged_ = false;
  bool generating_ = false;
};

}  // namespace bromwich
