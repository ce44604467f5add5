#pragma once
// What invert and invert-data share: the console side of the transform core and the output.

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "cli/cli_app.h"
#include "cli/progress_line.h"
#include "transform/core/csv_text.h"
#include "transform/core/sample_generation.h"

namespace bromwich::cli {

// Keeps the last status text and the last sample begun; the stop request is Ctrl+C's
// (RequestConsoleStop). Nothing waits.
class ConsoleGeneration : public GenerationObserver {
 public:
  // progress, when given, shows the samples as they are computed.
  explicit ConsoleGeneration(ProgressLine* progress = nullptr) : progress_(progress) {}
  void ShowStatus(TextView status) override { last_ = Text(status); }
  void SetRunning(bool) override {}
  bool StopRequested() override;
  // The request stays set for the caller to see.
  void ClearStopRequest() override {}
  void Progress(double value, bool initialise) override;
  const Text& LastStatus() const { return last_; }
  // The sample k being computed when the generation ended (0 … N/2).
  int LastSample() const { return sample_; }

 private:
  ProgressLine* progress_;
  Text last_;
  double maximum_ = 0;
  int sample_ = 0;
};

// The transform parameters of invert: --N, --T, --gamma0, --no-hanning; UsageError when they
// cannot be transformed or do not read back from the data file.
TransformParams InvertParameters(const ParsedArguments& args);

// Writes the UTF-8 bytes to the file named by --output (atomically, line breaks as CR LF, as
// every text file) or, without it or for "-", to standard output as they are. Returns the exit
// status; a failed write is reported on standard error.
int WriteResult(const ParsedArguments& args, const std::string& bytes, Streams& io,
                const std::string& command);

// The first n whose f(tₙ) is infinite or undefined.
std::optional<int> FirstNonFiniteResult(const TransformParams& params, const Channels& channels);

// WriteResult, then exit 1 with a note on standard error when the result holds a value that is
// not finite (the text is written all the same).
int WriteCheckedResult(const ParsedArguments& args, const std::string& bytes, Streams& io,
                       const std::string& command, const TransformParams& params,
                       const Channels& channels);

// The CSV of the transform, with check values when given, as WriteCheckedResult writes it; to
// standard output a piece at a time as it is written.
int WriteCheckedCsv(const ParsedArguments& args, Streams& io, const std::string& command,
                    const TransformParams& params, const Channels& channels,
                    std::span<const double> check = {});

// The help lines of the output options.
extern const char* const kOutputOptionsHelp;

}  // namespace bromwich::cli
