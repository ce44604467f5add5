#pragma once
// The calculator's DisplayWindow: what the pages show goes to the window's controls; the message
// pane waits for the user; pending events run through the one event pump.

#include <QString>
#include <functional>

#include "language/interpreter/display_window.h"

class QLabel;
class QListWidget;

namespace bromwich {

class EventPump;
class MessagePane;

struct DisplayControls {
  QLabel* kai = nullptr;
  QLabel* label5 = nullptr;
  QLabel* pgLb = nullptr;
  QLabel* pcLb = nullptr;
  QListWidget* programList = nullptr;
  MessagePane* messages = nullptr;
};

class QtDisplayWindow : public DisplayWindow {
 public:
  // stopRequested: a stop asked of the window beyond the session's own request (which the
  // session adds itself).
  QtDisplayWindow(DisplayControls controls, EventPump& pump, std::function<bool()> stopRequested);

  void Errmessage(const Text& message) override;
  void SetLabel5(const Text& caption) override;
  void SetLabel5Visible(bool visible) override;
  void SetPGLb(const Text& caption) override;
  void SetPCLb(const Text& caption) override;
  void SetKai(const Text& caption) override;
  void ClearProgramList() override;
  void AddProgramListEntry(const Text& entry) override;
  int ProgramListCount() const override;
  Text ProgramListEntry(int index) const override;
  void SetProgramListEntry(int index, const Text& entry) override;
  bool ProgramListVisible() const override;
  void SelectProgramListEntry(int index) override;
  void ProcessEvents() override;
  bool StopRequested() const override;
  void SetMessageBoxColor(int red, int green, int blue) override;
  void ClearPageMemoryList() override;
  void ClearGlobalMemoryList() override;
  // The memory browser's lists, once the browser exists.
  void SetMemoryLists(std::function<void()> clearPage, std::function<void()> clearGlobal);

 private:
  DisplayControls c_;
  EventPump& pump_;
  std::function<bool()> stopRequested_;
  std::function<void()> clearPageList_;
  std::function<void()> clearGlobalList_;
};

// A language text for a label: its CR LF (or lone CR) line breaks as "\n".
QString DisplayLines(const Text& text);

}  // namespace bromwich
