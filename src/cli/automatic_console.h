#pragma once
// The automatic inversion as at and invert --check run it: Ctrl+C stops it, a progress line on
// a terminal, and the doubts said on standard error in the command's name.

#include <iosfwd>
#include <span>
#include <string>

#include "cli/cli_app.h"
#include "language/interpreter/execution/display_window.h"
#include "transform/core/automatic_inversion.h"

namespace bromwich::cli {

// The automatic inversion at the times into result. Returns kExitOk, or kExitFailed after
// "プログラム実行中断" when a stop signal came. stop is the session's display (Ctrl+C sets it).
int RunAutomatic(SampleProgram& program, const DisplayWindow& stop, std::span<const double> times,
                 AutomaticOptions options, Streams& io, AutomaticResult& result);

// "bromwich-cli COMMAND: t = 8: uncertainWHAT: CAUSE; suggestion: SUGGESTION".
void ReportDoubt(std::ostream& err, const std::string& command, const std::string& what,
                 const CheckedValue& value);

// The options of at: --M, --tol and --sigma.
AutomaticOptions AtOptions(const ParsedArguments& args);

// The value of --tol: a number above 0 and below 1, else UsageError.
double ToleranceOption(const ParsedArguments& args, double fallback);

}  // namespace bromwich::cli
