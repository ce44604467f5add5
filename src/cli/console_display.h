#pragma once
// The display window of bromwich-cli: messages of the calculation language and the reserved-word
// notice go to standard error, nothing waits, and the execution list is kept in memory when asked.

#include <iosfwd>
#include <vector>

#include "language/interpreter/execution/null_display.h"

namespace bromwich::cli {

class ProgressLine;

// Asks a running program to stop; async-signal-safe, for a SIGINT handler.
void RequestConsoleStop();
bool ConsoleStopRequested();

class ConsoleDisplay : public NullDisplay {
 public:
  explicit ConsoleDisplay(std::ostream& err) : err_(err) {}
  // A progress line on the same stream, erased before each message.
  void SetProgressLine(ProgressLine* progress) { progress_ = progress; }

  // One message per line group: its CR LF breaks become line ends.
  void Errmessage(const Text& message) override;
  void SetLabel5(const Text& caption) override { label5_ = caption; }
  // Showing the notice label writes its caption to standard error.
  void SetLabel5Visible(bool visible) override;
  void SetPGLb(const Text& caption) override { pglb_ = caption; }
  void SetPCLb(const Text& caption) override { pclb_ = caption; }
  void SetKai(const Text& caption) override;
  // Keeps the value; its caption is made by Kai(), when it is printed.
  void SetKaiResult(ComplexValue value, bool single) override;
  bool StopRequested() const override;

  Text Kai() const;
  // Whether Kai() shows a result, its value and whether it is shown in single precision.
  bool KaiIsResult() const { return kaiIsResult_; }
  ComplexValue Result() const { return result_; }
  bool ResultSingle() const { return resultSingle_; }
  // The messages shown so far, in order (for the diagnosis after a failure).
  const std::vector<Text>& Messages() const { return messages_; }

 private:
  std::ostream& err_;
  ProgressLine* progress_ = nullptr;
  std::vector<Text> messages_;
  Text label5_, pglb_, pclb_, kai_;
  bool kaiIsResult_ = false;
  ComplexValue result_;
  bool resultSingle_ = true;
};

}  // namespace bromwich::cli
