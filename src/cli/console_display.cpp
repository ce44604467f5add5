#include "cli/console_display.h"

#include <csignal>
#include <ostream>

#include "cli/console_text.h"
#include "cli/progress_line.h"

namespace bromwich::cli {

namespace {
volatile std::sig_atomic_t stopRequested = 0;

}  // namespace

void RequestConsoleStop() { stopRequested = 1; }
bool ConsoleStopRequested() { return stopRequested != 0; }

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

Text ConsoleDisplay::Kai() const {
  return kaiIsResult_ ? U"Result=" + ComplexToText(result_, resultSingle_) : kai_;
}

bool ConsoleDisplay::StopRequested() const { return stopRequested != 0; }

}  // namespace bromwich::cli
