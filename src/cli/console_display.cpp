#include "cli/console_display.h"

#include <csignal>
#include <ostream>

#include "language/text/text_lines.h"

namespace bromwich::cli {

namespace {
volatile std::sig_atomic_t stopRequested = 0;

}  // namespace

void RequestConsoleStop() { stopRequested = 1; }
void ClearConsoleStop() { stopRequested = 0; }

void ConsoleDisplay::Errmessage(const Text& message) {
  err_ << ToUtf8(WithLineBreaks(message, U"\n")) << "\n";
}

void ConsoleDisplay::SetLabel5Visible(bool visible) {
  if (visible) err_ << ToUtf8(WithLineBreaks(label5_, U"\n")) << "\n";
}

bool ConsoleDisplay::StopRequested() const { return stopRequested != 0; }

}  // namespace bromwich::cli
