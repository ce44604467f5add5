/*
 * Takes the display calls of the language and keeps them in public fields that a test reads
 * afterwards. Messages, message box colours and Kai captions pile up in call order, the other
 * captions keep just their last value, and the memory list clears are merely counted. The program
 * list is a working copy that the language can also read back and change. Two fields work the
 * other way round: the test sets listVisible and stopAfterPolls to steer what the language is
 * told.
 */
#pragma once
// A display window that records everything the language shows, for tests.

#include <vector>

#include "language/interpreter/execution/display_window.h"

namespace bromwich::test {

class RecordingDisplay : public DisplayWindow {
 public:
  void Errmessage(const Text& message) override { messages.push_back(message); }
  void SetLabel5(const Text& caption) override { label5 = caption; }
  void SetLabel5Visible(bool visible) override { label5Visible = visible; }
  void SetPGLb(const Text& caption) override { pglb = caption; }
  void SetPCLb(const Text& caption) override { pclb = caption; }
  // The latest caption overwrites the one before, so the history is what shows intermediate
  // captions.
  void SetKai(const Text& caption) override {
    kai = caption;
    kaiHistory.push_back(caption);
  }
  void ClearProgramList() override { programList.clear(); }
  void AddProgramListEntry(const Text& entry) override { programList.push_back(entry); }
  int ProgramListCount() const override { return static_cast<int>(programList.size()); }
  Text ProgramListEntry(int index) const override;
  void SetProgramListEntry(int index, const Text& entry) override;
  bool ProgramListVisible() const override { return listVisible; }
  void SelectProgramListEntry(int index) override { selected = index; }
  void SetMessageBoxColor(int red, int green, int blue) override {
    // The shifts bind tighter than the bars: 255, 128, 0 gives 0xFF8000. Each part must lie in 0
    // to 255, or it would spill into its neighbour.
    messageBoxColors.push_back(red << 16 | green << 8 | blue);
  }
  void ClearPageMemoryList() override { ++pageListClears; }
  void ClearGlobalMemoryList() override { ++globalListClears; }
  // Requests a stop once `stopAfterPolls` polls have happened (-1: never).
  bool StopRequested() const override;

  std::vector<Text> messages;
  Text label5;
  bool label5Visible = false;
  Text pglb, pclb, kai;
  std::vector<Text> kaiHistory;
  std::vector<Text> programList;
  std::vector<int> messageBoxColors;  // 0xRRGGBB in the order set
  bool listVisible = false;
  // Holds the last index passed in, unchecked; clearing the list leaves it as it is.
  int selected = -1;
  int stopAfterPolls = -1;
  int pageListClears = 0;
  int globalListClears = 0;
  // Mutable because StopRequested is const and still has to count.
  mutable int polls = 0;
};

}  // namespace bromwich::test
