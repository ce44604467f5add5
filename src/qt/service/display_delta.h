#pragma once
// What a run has changed on the display since it last reported: the worker collects it and
// hands it to the windows as one value, at most a few dozen times a second and always before a
// message waits and at the end of a request. Empty fields did not change.

#include <array>
#include <optional>
#include <vector>

#include "language/text/text.h"

namespace bromwich {

struct DisplayDelta {
  std::optional<Text> kai;     // the result label
  std::optional<Text> pgLb;    // the current page
  std::optional<Text> pcLb;    // the current line
  std::optional<Text> label5;  // the reserved-word notice's caption
  std::optional<bool> label5Visible;
  std::optional<std::vector<Text>> programList;  // the whole execution list, when it changed
  int selectedEntry = -1;                        // the entry to select, when >= 0
  std::optional<std::array<int, 3>> messageBoxColor;
  bool pageMemoryListCleared = false;
  bool globalMemoryListCleared = false;
  // The sample generation: status text, meter (total when prepared, then the progress) and its
  // running state.
  std::optional<Text> status;
  std::optional<double> meterTotal;
  std::optional<double> meterProgress;
  std::optional<bool> generating;

  bool Empty() const {
    return !kai && !pgLb && !pcLb && !label5 && !label5Visible && !programList &&
           selectedEntry < 0 && !messageBoxColor && !pageMemoryListCleared &&
           !globalMemoryListCleared && !status && !meterTotal && !meterProgress && !generating;
  }
};

}  // namespace bromwich
