#pragma once
// The analysed records of the four block structures. Line fields are line indexes within the
// page; the For record also carries the loop state while the loop runs.

#include <cstdint>
#include <vector>

#include "language/interpreter/analysis/kind_codes.h"
#include "language/interpreter/analysis/record_forms.h"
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
  ExpressionForm StartCompiled, EndCompiled, StepCompiled;
};

struct DoRecord {
  std::int16_t DoLine = 0;
  std::int16_t LoopLine = 0;
  Text TopCondition;
  LoopTest TopTest = LoopTest::None;
  Text BottomCondition;
  LoopTest BottomTest = LoopTest::None;
  ConditionForm TopCompiled, BottomCompiled;
};

// The condition of one branch: a text to evaluate, or always taken.
struct BranchCondition {
  BranchTest Test = BranchTest::Condition;
  Text Condition;
  ConditionForm Compiled;
};

// Branch b ends at BranchEnds[b] (the next ElseIf, Else or the EndIf); the last entry is the
// EndIf line. The Else branch is always taken.
struct IfRecord {
  std::int16_t BranchCount = 0;
  std::vector<std::int16_t> BranchEnds;
  std::vector<BranchCondition> Conditions;
};

// Branch 0 is the stretch between "Select Case" and the first Case (condition empty, never
// tested); Case Else is always taken.
struct SelectRecord {
  Text Selector;
  std::int16_t BranchCount = 0;
  std::vector<std::int16_t> BranchEnds;
  std::vector<BranchCondition> Conditions;
};

// The condition of a branch that is always taken (Else, Case Else).
inline const BranchCondition kAlwaysTaken{BranchTest::Always, {}, {}};

// A 16-bit stack of record indexes with its top index (−1 when empty).
struct RecordStack {
  std::vector<std::int16_t> Items;
  std::int16_t Top() const { return static_cast<std::int16_t>(Items.size()) - 1; }
};

}  // namespace bromwich
