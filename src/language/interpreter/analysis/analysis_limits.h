#pragma once
// Bounds that keep analysis and runs of deep programs in order instead of overflowing the stack.

namespace bromwich {

// Deepest nesting of block structures within one page.
inline constexpr int kMaxStructureNesting = 256;
// Deepest nesting of page runs (a Function calling itself, directly or through others).
inline constexpr int kMaxPageRuns = 256;
// Evaluation levels kept free below the evaluation's bound when a Function page is called from an
// expression.
inline constexpr int kCallDepthMargin = 40;
// Deepest nesting of executed line ranges: page runs and taken If / Select Case branches.
inline constexpr int kMaxRangeNesting = 2048;

}  // namespace bromwich
