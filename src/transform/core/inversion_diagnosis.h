#pragma once
// Why the two methods of the automatic inversion did not agree at a time: the tests that tell
// the causes apart (a few further evaluations of F) and the words for them.

#include <string>
#include <vector>

#include "transform/core/automatic_inversion.h"

namespace bromwich {

// The values of one time, level by level (index 0 the first rung).
struct MethodRungs {
  double t = 0;
  std::vector<MethodValue> dehoog, talbot;
};

// x with six significant digits, for the cause texts.
std::string ShortNumber(double x);

// The value with the smallest own estimate of the valid ones, or nullptr.
const MethodValue* BestOf(const std::vector<MethodValue>& values);

// The uncertain value of a time whose rungs never agreed within band, with its cause; runs F at
// a few further points (the stop predicate is honoured: a stop leaves the cause untested).
CheckedValue DiagnoseDisagreement(SampleProgram& program, const MethodRungs& rungs, double band,
                                  const AutomaticOptions& options);

}  // namespace bromwich
