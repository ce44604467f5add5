#pragma once
// The Talbot inversion as talbot and invert --check run it: Ctrl+C stops it, a progress line on
// a terminal, and a failure said on standard error in the command's name.

#include <span>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "transform/core/talbot_inversion.h"

namespace bromwich::cli {

// f at the times with m nodes each on the contour right of sigma into values. Returns the exit
// status: kExitOk, or kExitFailed after saying why (stopped: "プログラム実行中断"; the program
// failed: the time, the node k and its p). stop is the session's stop request (its display's, which
// Ctrl+C sets).
int RunTalbot(SampleProgram& program, const DisplayWindow& stop, std::span<const double> times,
              int m, double sigma, Streams& io, const std::string& command,
              std::vector<double>& values);

// The value of --M: a whole number from kMinTalbotNodes to kMaxTalbotNodes, else UsageError.
int TalbotNodeOption(const ParsedArguments& args);

// "a+bj" / "a-bj" with 17 significant digits.
std::string ComplexText17(ComplexValue z);

}  // namespace bromwich::cli
