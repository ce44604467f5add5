#pragma once
// The window that pages report to. The run service implements it on its worker thread for the
// windows, bromwich-cli with the console, tests with a recorder. Nothing here may wait for
// anything but the user; no call asks for events to run.

#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

class DisplayWindow {
 public:
  virtual ~DisplayWindow() = default;

  // Message pane: shows an analysis or run-time message and returns once it is dismissed.
  virtual void Errmessage(const Text& message) = 0;

  // Notice label `Label5`: caption and visibility.
  virtual void SetLabel5(const Text& caption) = 0;
  virtual void SetLabel5Visible(bool visible) = 0;

  // Whether the running line is shown (`PCLb` and the execution list's selection). A display
  // that shows none (false) is asked nothing per line but StopRequested; asked once per range
  // of lines the executor runs.
  virtual bool ShowsRunningLine() const { return true; }
  // Labels `PGLb` (page) and `PCLb` (current line) written by the executor.
  virtual void SetPGLb(const Text& caption) = 0;
  virtual void SetPCLb(const Text& caption) = 0;
  // The same labels showing a page or line number as DecimalText, made here so that a display
  // that shows them later need not make the caption for every line.
  virtual void SetPGLbNumber(long long number);
  virtual void SetPCLbNumber(long long number);

  // Result label `kai`.
  virtual void SetKai(const Text& caption) = 0;
  // The result label showing a run's value: "Result=" and ComplexToText (value, single). The
  // caption is made here, so a display that shows nothing, or shows it later, need not make it
  // after every run.
  virtual void SetKaiResult(ComplexValue value, bool single);

  // Execution list `ProgramList`. A display that keeps none (false) is given no entries, so the
  // analysis need not make them.
  virtual bool KeepsProgramList() const { return true; }
  virtual void ClearProgramList() = 0;
  virtual void AddProgramListEntry(const Text& entry) = 0;
  virtual int ProgramListCount() const = 0;
  virtual Text ProgramListEntry(int index) const = 0;
  virtual void SetProgramListEntry(int index, const Text& entry) = 0;
  // Appends ":" and the number to an entry (a record or branch number found by the analysis).
  void AppendToProgramListEntry(int index, long long number);
  virtual bool ProgramListVisible() const = 0;
  virtual void SelectProgramListEntry(int index) = 0;

  // Stop request of a running program, polled by the executor before every line.
  virtual bool StopRequested() const = 0;

  // Back colour of the message panel `MessageBox`, which the run driver tints while it analyses.
  virtual void SetMessageBoxColor(int red, int green, int blue) {
    (void)red;
    (void)green;
    (void)blue;
  }

  // The memory browser's lists, emptied with their counts set to 0: `MemoList(0)` and
  // `MemorysLb` (the selected page's variables), `MemoList(1)` and `MemorysLbG` (the globals).
  virtual void ClearPageMemoryList() {}
  virtual void ClearGlobalMemoryList() {}
};

}  // namespace bromwich
