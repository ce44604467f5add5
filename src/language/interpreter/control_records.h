#pragma once
// The analysed records of the four block structures. Line fields are line indexes within the
// page; the For record also carries the loop state while the loop runs.

#include <cstdint>
#include <vector>

#include "language/text/text.h"

namespace bromwich {

struct ForRecord {
  std::int16_t ForLine = 0;
  std::int16_t NextLine = 0;
  double Counter = 0.0;
  std::int16_t Variable = 0;          // position among the page's own memories
  double EndValue = 0.0;              // real part of the end expression, fixed at loop entry
  double StepValue = 0.0;             // real part of the step expression, fixed at loop entry
  Text StartText, EndText, StepText;  // StepText is "1" when no Step is written
};

struct DoRecord {
  std::int16_t DoLine = 0;
  std::int16_t LoopLine = 0;
  Text TopCondition;
  Text TopTest;  // "W" While, "U" Until, "" none
  Text BottomCondition;
  Text BottomTest;
};

// Branch b ends at BranchEnds[b] (the next ElseIf, Else or the EndIf); the last entry is the
// EndIf line. The Else branch's condition is "...".
struct IfRecord {
  std::int16_t BranchCount = 0;
  std::vector<std::int16_t> BranchEnds;
  std::vector<Text> Conditions;
};

// Branch 0 is the stretch between "Select Case" and the first Case (condition empty, never
// tested); Case Else has the condition "...".
struct SelectRecord {
  Text Selector;
  std::int16_t BranchCount = 0;
  std::vector<std::int16_t> BranchEnds;
  std::vector<Text> Conditions;
};

// The condition of a branch that is always taken (Else, Case Else).
inline const Text kAlwaysTaken = U"...";

// A 16-bit stack of record indexes with its top index (−1 when empty).
struct RecordStack {
  std::vector<std::int16_t> Items;
  std::int16_t Top() const { return static_cast<std::int16_t>(Items.size()) - 1; }
};

}  // namespace bromwich
