#pragma once
// The display window a session hands its context: every call goes to the window the session was
// given (or nowhere: the labels and the stop request are then not passed on at all, and the rest
// goes to a display that shows nothing), and a stop is requested when the session's own stop
// request or the window's is set.

#include <atomic>

#include "language/interpreter/execution/display_window.h"
#include "language/interpreter/execution/null_display.h"

namespace bromwich {

class SessionDisplay : public DisplayWindow {
 public:
  SessionDisplay(DisplayWindow* target, const std::atomic<bool>& stopRequested)
      : target_(target), stopRequested_(stopRequested) {}

  void SetTarget(DisplayWindow* target) { target_ = target; }
  DisplayWindow& Target() { return target_ ? *target_ : static_cast<DisplayWindow&>(silent_); }
  const DisplayWindow& Target() const {
    return target_ ? *target_ : static_cast<const DisplayWindow&>(silent_);
  }

  void Errmessage(const Text& message) override { Target().Errmessage(message); }
  void SetLabel5(const Text& caption) override {
    if (target_) target_->SetLabel5(caption);
  }
  void SetLabel5Visible(bool visible) override {
    if (target_) target_->SetLabel5Visible(visible);
  }
  void SetPGLb(const Text& caption) override {
    if (target_) target_->SetPGLb(caption);
  }
  void SetPCLb(const Text& caption) override {
    if (target_) target_->SetPCLb(caption);
  }
  void SetPGLbNumber(long long number) override {
    if (target_) target_->SetPGLbNumber(number);
  }
  void SetPCLbNumber(long long number) override {
    if (target_) target_->SetPCLbNumber(number);
  }
  bool ShowsRunningLine() const override { return target_ && target_->ShowsRunningLine(); }
  void SetKai(const Text& caption) override {
    if (target_) target_->SetKai(caption);
  }
  void SetKaiResult(ComplexValue value, bool single) override {
    if (target_) target_->SetKaiResult(value, single);
  }
  bool KeepsProgramList() const override { return Target().KeepsProgramList(); }
  void ClearProgramList() override { Target().ClearProgramList(); }
  void AddProgramListEntry(const Text& entry) override { Target().AddProgramListEntry(entry); }
  int ProgramListCount() const override { return Target().ProgramListCount(); }
  Text ProgramListEntry(int index) const override { return Target().ProgramListEntry(index); }
  void SetProgramListEntry(int index, const Text& entry) override {
    Target().SetProgramListEntry(index, entry);
  }
  bool ProgramListVisible() const override { return Target().ProgramListVisible(); }
  void SelectProgramListEntry(int index) override { Target().SelectProgramListEntry(index); }
  bool StopRequested() const override {
    return stopRequested_.load(std::memory_order_relaxed) || (target_ && target_->StopRequested());
  }
  void SetMessageBoxColor(int red, int green, int blue) override {
    if (target_) target_->SetMessageBoxColor(red, green, blue);
  }
  void ClearPageMemoryList() override { Target().ClearPageMemoryList(); }
  void ClearGlobalMemoryList() override { Target().ClearGlobalMemoryList(); }

 private:
  DisplayWindow* target_;
  const std::atomic<bool>& stopRequested_;
  NullDisplay silent_;
};

}  // namespace bromwich
