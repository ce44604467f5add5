#include "cli/console_display.h"

#include <algorithm>
#include <csignal>
#include <ostream>

#include "language/text/text_lines.h"

namespace bromwich::cli {

namespace {
volatile std::sig_atomic_t stopRequested = 0;

// A message line longer than this (a failing line of hundreds of KB) is cut, with "…".
constexpr std::size_t kMaxEchoedCharacters = 200;

// The message with its line breaks as "\n" and every line cut to kMaxEchoedCharacters.
std::string ConsoleText(const Text& message) {
  const Text text = WithLineBreaks(message, U"\n");
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    const TextView line = TextView(text).substr(start, end - start);
    out += ToUtf8(line.substr(0, kMaxEchoedCharacters));
    if (line.size() > kMaxEchoedCharacters) out += "…";
    if (end == text.size()) return out;
    out += "\n";
    start = end + 1;
  }
}

}  // namespace

void RequestConsoleStop() { stopRequested = 1; }
void ClearConsoleStop() { stopRequested = 0; }
bool ConsoleStopRequested() { return stopRequested != 0; }

void ConsoleDisplay::Errmessage(const Text& message) { err_ << ConsoleText(message) << "\n"; }

void ConsoleDisplay::SetLabel5Visible(bool visible) {
  if (visible) err_ << ConsoleText(label5_) << "\n";
}

bool ConsoleDisplay::StopRequested() const { return stopRequested != 0; }

}  // namespace bromwich::cli
