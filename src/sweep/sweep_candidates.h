#pragma once
// The names a window offers to sweep: the main program's Globals and the names it assigns, in
// the order they first appear, kept only where the sweep can set them (PrepareSweptProgram
// refuses none of them).

#include <vector>

#include "calculator/core/calculator_session.h"
#include "language/text/text.h"

namespace bromwich {

std::vector<Text> SweepCandidates(const Text& program, const SessionOptions& options);

}  // namespace bromwich
