#pragma once
// The times and the abscissa of the commands that invert at chosen times (talbot, at): --at, or
// the grid --N/--T of an inversion; --sigma, by default γ0/T of the inversion's defaults.

#include <vector>

#include "cli/arguments.h"

namespace bromwich::cli {

// --at t1,t2,... (each finite and above 0) or tₙ = n·T/N, n = 1 … N−1; UsageError otherwise.
std::vector<double> RequestedTimes(const ParsedArguments& args);

// --sigma, or γ0/T with the default γ0 and --T (or its default).
double SigmaOption(const ParsedArguments& args);

extern const char* const kTimeOptionsHelp;

}  // namespace bromwich::cli
