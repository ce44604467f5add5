#pragma once
// The calculator's DisplayWindow: what the pages show goes to the window's controls; the message
// pane waits for the user; pending events run through the one event pump. The executor writes
// `kai`, `PGLb`, `PCLb` and the list selection many times per sample: the window keeps them and
// pushes them to the widgets when events run (at most once per pump interval), when a message
// waits, at the end of a run, and, should none of these come, as soon as control is back in the
// event loop.

#include <QObject>
#include <QString>
#include <functional>

#include "language/interpreter/display_window.h"
#include "qt/event_pump.h"

class QLabel;
class QListWidget;
class QWidget;

namespace bromwich {

class MessagePane;

struct DisplayControls {
  QLabel* kai = nullptr;
  QLabel* label5 = nullptr;
  QLabel* pgLb = nullptr;
  QLabel* pcLb = nullptr;
  QListWidget* programList = nullptr;
  MessagePane* messages = nullptr;
};

class QtDisplayWindow : public DisplayWindow, public PumpFlush {
 public:
  // A stop asked of the window beyond the session's own request (which the session adds
  // itself): `stopAsked` is the window's flag, read before every line; `stopDue` tells whether
  // the stop asked ends the run now, and is called only while the flag is set.
  QtDisplayWindow(DisplayControls controls, EventPump& pump, const bool& stopAsked,
                  std::function<bool()> stopDue);
  ~QtDisplayWindow();
  QtDisplayWindow(const QtDisplayWindow&) = delete;
  QtDisplayWindow& operator=(const QtDisplayWindow&) = delete;

  // Pushes the held captions and list selection to the widgets.
  void FlushToScreen() override;

  void Errmessage(const Text& message) override;
  void SetLabel5(const Text& caption) override;
  void SetLabel5Visible(bool visible) override;
  void SetPGLb(const Text& caption) override;
  void SetPCLb(const Text& caption) override;
  void SetPGLbNumber(long long number) override;
  void SetPCLbNumber(long long number) override;
  void SetKai(const Text& caption) override;
  void SetKaiResult(ComplexValue value, bool single) override;
  void ClearProgramList() override;
  void AddProgramListEntry(const Text& entry) override;
  int ProgramListCount() const override;
  Text ProgramListEntry(int index) const override;
  void SetProgramListEntry(int index, const Text& entry) override;
  bool ProgramListVisible() const override;
  void SelectProgramListEntry(int index) override;
  void ProcessEvents();
  bool StopRequested() const override;
  void SetMessageBoxColor(int red, int green, int blue) override;
  void ClearPageMemoryList() override;
  void ClearGlobalMemoryList() override;
  // The memory browser's lists, once the browser exists.
  void SetMemoryLists(std::function<void()> clearPage, std::function<void()> clearGlobal);

 private:
  // A caption held until it is pushed to its label: a text, or a number made text when pushed.
  struct HeldCaption {
    Text text;
    long long number = 0;
    bool isNumber = false;
    bool held = false;
  };
  void Hold(HeldCaption& caption, const Text& text);
  void Hold(HeldCaption& caption, long long number);
  static bool Take(HeldCaption& caption);
  void RequestFlush() {
    if (!flushPosted_) PostFlush();
  }
  void PostFlush();

  DisplayControls c_;
  EventPump& pump_;
  const bool& stopAsked_;
  std::function<bool()> stopDue_;
  std::function<void()> clearPageList_;
  std::function<void()> clearGlobalList_;
  HeldCaption kai_, pgLb_, pcLb_;
  // kai's caption as a run's value, made only when it is pushed.
  bool kaiIsResult_ = false;
  ComplexValue kaiResult_;
  bool kaiSingle_ = false;
  int selectedEntry_ = -1;
  bool flushPosted_ = false;
  // Receives the fallback flush; gone with this window, so a flush still queued is dropped.
  QObject flushContext_;
  // Whether `Label5` and `ProgramList` are hidden, asked before every run and every line: kept
  // from their show and hide events instead of read from the widgets each time.
  class HiddenWatch : public QObject {
   public:
    explicit HiddenWatch(QWidget* widget);
    bool hidden;

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
  };
  HiddenWatch label5Hidden_, listHidden_;
};

// A language text for a label: its CR LF (or lone CR) line breaks as "\n".
QString DisplayLines(const Text& text);

}  // namespace bromwich
