#pragma once
// The stop request (the Stop button, Ctrl+C or a termination signal in the CLI) polled outside
// the executor: in the first pass, the statement analysis and the matrix functions.

#include "language/interpreter/execution/display_window.h"
#include "language/text/fault.h"

namespace bromwich {

inline constexpr const char* kStoppedDescription = "プログラム実行中断";

// Ends the work in progress with a Stopped fault when a stop has been asked for.
inline void ThrowIfStopRequested(const DisplayWindow& window) {
  if (window.StopRequested()) throw LanguageFault(FaultKind::Stopped, kStoppedDescription);
}

}  // namespace bromwich
