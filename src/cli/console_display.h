#pragma once
// The display window of bromwich-cli: messages of the calculation language and the reserved-word
// notice go to standard error, nothing waits, and the execution list is kept in memory.

#include <iosfwd>

#include "language/interpreter/null_display.h"

namespace bromwich::cli {

// Asks a running program to stop; async-signal-safe, for a SIGINT handler.
void RequestConsoleStop();
void ClearConsoleStop();
bool ConsoleStopRequested();

class ConsoleDisplay : public NullDisplay {
 public:
  explicit ConsoleDisplay(std::ostream& err) : err_(err) {}

  // One message per line group: its CR LF breaks become line ends.
  void Errmessage(const Text& message) override;
  void SetLabel5(const Text& caption) override { label5_ = caption; }
  // Showing the notice label writes its caption to standard error.
  void SetLabel5Visible(bool visible) override;
  void SetPGLb(const Text& caption) override { pglb_ = caption; }
  void SetPCLb(const Text& caption) override { pclb_ = caption; }
  void SetKai(const Text& caption) override { kai_ = caption; }
  bool StopRequested() const override;

  const Text& Kai() const { return kai_; }

 private:
  std::ostream& err_;
  Text label5_, pglb_, pclb_, kai_;
};

}  // namespace bromwich::cli
