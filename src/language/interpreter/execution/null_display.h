#pragma once
// A display window that shows nothing: used when no window is attached, and the base of displays
// that show only part of what a window shows. It keeps the execution list in memory only when
// asked to, so that an analysis makes no entries nobody reads.

#include <vector>

#include "language/interpreter/execution/display_window.h"

namespace bromwich {

class NullDisplay : public DisplayWindow {
 public:
  void Errmessage(const Text&) override {}
  void SetLabel5(const Text&) override {}
  void SetLabel5Visible(bool) override {}
  void SetPGLb(const Text&) override {}
  void SetPCLb(const Text&) override {}
  void SetPGLbNumber(long long) override {}
  void SetPCLbNumber(long long) override {}
  bool ShowsRunningLine() const override { return false; }
  void SetKai(const Text&) override {}
  void SetKaiResult(ComplexValue, bool) override {}
  void SetKeepsProgramList(bool keeps) { keepsList_ = keeps; }
  bool KeepsProgramList() const override { return keepsList_; }
  void ClearProgramList() override { list_.clear(); }
  void AddProgramListEntry(const Text& entry) override { list_.push_back(entry); }
  int ProgramListCount() const override { return static_cast<int>(list_.size()); }
  Text ProgramListEntry(int index) const override;
  void SetProgramListEntry(int index, const Text& entry) override;
  bool ProgramListVisible() const override { return false; }
  void SelectProgramListEntry(int) override {}
  bool StopRequested() const override { return false; }

  const std::vector<Text>& ProgramList() const { return list_; }

 private:
  std::vector<Text> list_;
  bool keepsList_ = false;
};

}  // namespace bromwich
