#pragma once
// What invert and invert-data share: the console side of the transform core and the output.

#include <iosfwd>
#include <span>
#include <string>

#include "cli/cli_app.h"
#include "transform/core/sample_generation.h"

namespace bromwich::cli {

// Keeps the last status text; nothing waits and no stop is ever requested.
class ConsoleGeneration : public GenerationObserver {
 public:
  void ShowStatus(TextView status) override { last_ = Text(status); }
  void SetRunning(bool) override {}
  bool StopRequested() override { return false; }
  void ClearStopRequest() override {}
  void Progress(double, bool) override {}
  void ProcessEvents() override {}
  const Text& LastStatus() const { return last_; }

 private:
  Text last_;
};

// x with 17 significant digits, as every CSV number; negative zero (a mirrored or windowed-out
// zero) is written as 0.
std::string Digits17(double x);

// "n,t,real,imag,y" and one row per sample with 17 significant digits, CR LF line ends. With
// check values (check[n − 1] at tₙ, n = 1 … N−1) also "f_check,diff" (y − f_check), empty at n = 0.
Text CsvText(const TransformParams& params, const Channels& channels,
             std::span<const double> check = {});

// Writes text to the file named by --output (atomically) or to standard output. Returns the
// exit status; a failed write is reported on standard error.
int WriteResult(const ParsedArguments& args, const Text& text, Streams& io,
                const std::string& command);

// The help lines of the output options.
extern const char* const kOutputOptionsHelp;

}  // namespace bromwich::cli
