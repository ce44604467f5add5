#pragma once
// Font sizes of the input line, the result label and the program editor: a double-click (a click
// on the result label) makes the font one point larger; with Shift alone held at the mouse press
// one point smaller, but never below 9 points.

namespace bromwich {

inline constexpr int kSmallestStepFontPoints = 9;

inline int StepFontSize(int points, bool shiftOnly) {
  if (!shiftOnly) return points + 1;
  return points > kSmallestStepFontPoints ? points - 1 : points;
}

}  // namespace bromwich
