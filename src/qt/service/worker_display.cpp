/*
 * Gathers what a run shows into one pending delta and hands it over in batches, so a fast program
 * does not flood the windows. The setters overwrite pending values, and some of them then check
 * whether a publish was asked for; Publish turns the pending numbers into text, sends the delta
 * and starts an empty one. The window thread reaches in only through three atomic flags and the
 * gate. All other state is unlocked and must be changed on the worker alone.
 */
#include "qt/service/worker_display.h"

#include "language/text/number_text.h"

namespace bromwich {

WorkerDisplay::WorkerDisplay(Links links, const StopFlags& stops, MessageGate& gate)
    : links_(std::move(links)), stops_(stops), gate_(gate) {}

void WorkerDisplay::RequestPeek() {
  // The flag serves a running program, which checks it at its next line; the wake serves a worker
  // blocked on a message, which reaches no line.
  peekWanted_.store(true, std::memory_order_release);
  gate_.Wake();
}

void WorkerDisplay::ServePeeksIfWanted() {
  if (!peekWanted_.load(std::memory_order_relaxed)) return;
  // Cleared before serving: a look requested meanwhile sets it again. Cleared afterwards, that
  // request could be wiped out and its look left until the run ends.
  peekWanted_.store(false, std::memory_order_relaxed);
  links_.servePeeks();
}

void WorkerDisplay::Publish() {
  publishWanted_.store(false, std::memory_order_relaxed);
  // Converted only here: if the number went from 1 to 1000 since the last publish, only 1000
  // becomes text.
  if (pgNumber_) delta_.pgLb = DecimalText(*pgNumber_);
  if (pcNumber_) delta_.pcLb = DecimalText(*pcNumber_);
  if (kaiResult_) delta_.kai = U"Result=" + ComplexToText(*kaiResult_, kaiSingle_);
  // Copied, not moved, because the list is read back through ProgramListEntry.
  if (listChanged_) delta_.programList = list_;
  pgNumber_.reset();
  pcNumber_.reset();
  kaiResult_.reset();
  listChanged_ = false;
  if (delta_.Empty()) return;
  DisplayDelta out = std::move(delta_);
  // A moved-from delta has no dependable contents, so it is reset explicitly.
  delta_ = DisplayDelta{};
  links_.publish(std::move(out));
}

void WorkerDisplay::SetGenerating(bool generating) {
  generating_ = generating;
  delta_.generating = generating;
  Publish();  // the windows see a generation start and end at once
}

void WorkerDisplay::SetStatus(TextView text) {
  delta_.status = Text(text);
  MaybePublish();
}

void WorkerDisplay::SetMeter(double value, bool initialise) {
  if (initialise) {
    delta_.meterTotal = value;
    // A new total drops progress measured against the old one. Within one delta the progress only
    // rises: 5, 3, 8 leaves 5, 5, 8. After a publish the next value is taken whatever it is.
    delta_.meterProgress.reset();
  } else if (!delta_.meterProgress || value > *delta_.meterProgress) {
    delta_.meterProgress = value;
  }
  MaybePublish();
}

void WorkerDisplay::Errmessage(const Text& message) {
  Publish();  // what the run has shown so far shows while the message waits
  gate_.Wait(message, links_.showMessage, links_.servePeeks);
}

void WorkerDisplay::SetLabel5(const Text& caption) { delta_.label5 = caption; }

void WorkerDisplay::SetLabel5Visible(bool visible) { delta_.label5Visible = visible; }

void WorkerDisplay::SetPGLb(const Text& caption) {
  // Drops a pending number, which Publish would otherwise write over this newer caption.
  pgNumber_.reset();
  delta_.pgLb = caption;
}

void WorkerDisplay::SetPCLb(const Text& caption) {
  pcNumber_.reset();
  delta_.pcLb = caption;
}

void WorkerDisplay::SetPGLbNumber(long long number) {
  pgNumber_ = number;
  MaybePublish();
}

// The executor's line boundary: the place where the windows may look at the memories.
void WorkerDisplay::SetPCLbNumber(long long number) {
  pcNumber_ = number;
  ServePeeksIfWanted();
  MaybePublish();
}

void WorkerDisplay::SetKai(const Text& caption) {
  kaiResult_.reset();
  delta_.kai = caption;
}

void WorkerDisplay::SetKaiResult(ComplexValue value, bool single) {
  kaiResult_ = value;
  kaiSingle_ = single;
  MaybePublish();
}

void WorkerDisplay::ClearProgramList() {
  list_.clear();
  listChanged_ = true;
  // Lies outside the indexes SelectProgramListEntry accepts and replaces a selection not yet
  // published, which would refer to the old list.
  delta_.selectedEntry = -1;
}

void WorkerDisplay::AddProgramListEntry(const Text& entry) {
  list_.push_back(entry);
  listChanged_ = true;
}

int WorkerDisplay::ProgramListCount() const { return static_cast<int>(list_.size()); }

Text WorkerDisplay::ProgramListEntry(int index) const {
  // An index out of range reads as empty text.
  if (index < 0 || index >= ProgramListCount()) return {};
  return list_[static_cast<std::size_t>(index)];
}

void WorkerDisplay::SetProgramListEntry(int index, const Text& entry) {
  if (index < 0 || index >= ProgramListCount()) return;
  list_[static_cast<std::size_t>(index)] = entry;
  listChanged_ = true;
}

bool WorkerDisplay::ProgramListVisible() const {
  return listShown_.load(std::memory_order_relaxed);
}

void WorkerDisplay::SelectProgramListEntry(int index) {
  // With three entries, 0 to 2 are accepted; 3 leaves the earlier selection as it is.
  if (index >= 0 && index < ProgramListCount()) delta_.selectedEntry = index;
}

// Outside a generation a Stop counts at once. Inside one, a poll 300 ms after Stop still gives
// false and one at 500 ms gives true.
bool WorkerDisplay::StopRequested() const { return stops_.ProgramStopDue(generating_); }

void WorkerDisplay::SetMessageBoxColor(int red, int green, int blue) {
  delta_.messageBoxColor = std::array<int, 3>{red, green, blue};
}

void WorkerDisplay::ClearPageMemoryList() { delta_.pageMemoryListCleared = true; }

void WorkerDisplay::ClearGlobalMemoryList() { delta_.globalMemoryListCleared = true; }

}  // namespace bromwich
