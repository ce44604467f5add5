#pragma once
// The display window of bromwich-cli: messages of the calculation language and the reserved-word
// notice go to standard error, nothing waits, and the execution list is kept in memory.

#include <iosfwd>
#include <vector>

#include "language/values/display_window.h"

namespace bromwich::cli {

// Asks a running program to stop; async-signal-safe, for a SIGINT handler.
void RequestConsoleStop();
void ClearConsoleStop();

class ConsoleDisplay : public DisplayWindow {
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
  void ClearProgramList() override { list_.clear(); }
  void AddProgramListEntry(const Text& entry) override { list_.push_back(entry); }
  int ProgramListCount() const override { return static_cast<int>(list_.size()); }
  Text ProgramListEntry(int index) const override;
  void SetProgramListEntry(int index, const Text& entry) override;
  bool ProgramListVisible() const override { return false; }
  void SelectProgramListEntry(int) override {}
  void ProcessEvents() override {}
  bool StopRequested() const override;

  const Text& Kai() const { return kai_; }
  const std::vector<Text>& ProgramList() const { return list_; }

 private:
  std::ostream& err_;
  Text label5_, pglb_, pclb_, kai_;
  std::vector<Text> list_;
};

}  // namespace bromwich::cli
