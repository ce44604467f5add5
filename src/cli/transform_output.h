#pragma once
// What invert and invert-data share: the console side of the transform core and the output.

#include <iosfwd>
#include <string>

#include "cli/cli_app.h"
#include "cli/console_display.h"
#include "transform/core/sample_generation.h"

namespace bromwich::cli {

// Keeps the last status text; nothing waits; the stop request is the console's (see
// InterruptStops), cleared only when the command starts, so a signal during reading counts.
class ConsoleGeneration : public GenerationObserver {
 public:
  void ShowStatus(TextView status) override { last_ = Text(status); }
  void SetRunning(bool) override {}
  bool StopRequested() override { return ConsoleStopRequested(); }
  void ClearStopRequest() override {}
  void Progress(double, bool) override {}
  void ProcessEvents() override {}
  const Text& LastStatus() const { return last_; }

 private:
  Text last_;
};

// "n,t,real,imag,y" and one row per sample with 17 significant digits, CR LF line ends.
Text CsvText(const TransformParams& params, const Channels& channels);

// Writes text to the file named by --output (atomically) or to standard output. Returns the
// exit status; a failed write is reported on standard error.
int WriteResult(const ParsedArguments& args, const Text& text, Streams& io,
                const std::string& command);

// The help lines of the output options.
extern const char* const kOutputOptionsHelp;

}  // namespace bromwich::cli
