/*
 * Bounds-checked access to the recorded program list, and the poll counter that lets a test stop a
 * run at a chosen moment.
 */
#include "support/recording_display.h"

namespace bromwich::test {

Text RecordingDisplay::ProgramListEntry(int index) const {
  // An index outside the list reads as an empty text.
  if (index < 0 || index >= ProgramListCount()) return {};
  return programList[static_cast<std::size_t>(index)];
}

void RecordingDisplay::SetProgramListEntry(int index, const Text& entry) {
  if (index >= 0 && index < ProgramListCount())
    programList[static_cast<std::size_t>(index)] = entry;
}

bool RecordingDisplay::StopRequested() const {
  // The poll is counted before the comparison: with stopAfterPolls = 2 the first two polls answer
  // false and the third true.
  ++polls;
  return stopAfterPolls >= 0 && polls > stopAfterPolls;
}

}  // namespace bromwich::test
