#include "cli/console_display.h"

#include <csignal>
#include <ostream>

namespace bromwich::cli {

namespace {
volatile std::sig_atomic_t stopRequested = 0;

// CR LF, a lone CR or LF each end one line.
std::string AsLines(const Text& text) {
  Text lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\r') {
      lines.push_back(U'\n');
      if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    } else {
      lines.push_back(text[i]);
    }
  }
  return ToUtf8(lines);
}
}  // namespace

void RequestConsoleStop() { stopRequested = 1; }
void ClearConsoleStop() { stopRequested = 0; }

void ConsoleDisplay::Errmessage(const Text& message) { err_ << AsLines(message) << "\n"; }

void ConsoleDisplay::SetLabel5Visible(bool visible) {
  if (visible) err_ << AsLines(label5_) << "\n";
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
