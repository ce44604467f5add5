/*
 * Writes the language's messages and notices to a stream as they come, keeps the messages and the
 * latest result for later, and holds the process-wide stop flag. Nothing here clears that flag, so
 * a stop once asked for lasts until the process ends.
 */
#include "cli/console_display.h"

#include <atomic>
#include <ostream>

#include "cli/console_text.h"
#include "cli/progress_line.h"

namespace bromwich::cli {

namespace {
// Set by a signal handler, read by every thread of a sweep: a lock-free atomic is safe for both.
std::atomic<bool> stopRequested = false;
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void RequestConsoleStop() { stopRequested.store(true, std::memory_order_relaxed); }
bool ConsoleStopRequested() { return stopRequested.load(std::memory_order_relaxed); }

// The stored copy is the whole message; only the printed one goes through ConsoleText and its line
// cut.
void ConsoleDisplay::Errmessage(const Text& message) {
  messages_.push_back(message);
  if (progress_ != nullptr) progress_->Erase();
  err_ << ConsoleText(message) << "\n";
}

void ConsoleDisplay::SetLabel5Visible(bool visible) {
  if (visible && progress_ != nullptr) progress_->Erase();
  if (visible) err_ << ConsoleText(label5_) << "\n";
}

void ConsoleDisplay::SetKai(const Text& caption) {
  kai_ = caption;
  kaiIsResult_ = false;
}

void ConsoleDisplay::SetKaiResult(ComplexValue value, bool single) {
  kaiIsResult_ = true;
  result_ = value;
  resultSingle_ = single;
}

// The later of SetKai and SetKaiResult decides which of the two forms is shown.
Text ConsoleDisplay::Kai() const {
  return kaiIsResult_ ? U"Result=" + ComplexToText(result_, resultSingle_) : kai_;
}

bool ConsoleDisplay::StopRequested() const { return ConsoleStopRequested(); }

}  // namespace bromwich::cli
