/*
 * Connects the transform to the console: its progress calls drive a progress line, and its
 * finished text goes to a file or to standard output. Writing and judging a result are separate
 * steps. The text is written first and the result channel scanned afterwards, so a value that is
 * not finite changes the exit status without holding back the output.
 */
#include "cli/transform_output.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <string_view>

#include "cli/console_display.h"
#include "files/text_file.h"

namespace bromwich::cli {

const char* const kOutputOptionsHelp =
    "  --csv              write instead a header n,t,real,imag,y and one row per sample\n"
    "                     n = 0 ... N-1 with t = n*T/N: real and imag are the scaled samples\n"
    "                     of F (channels 0 and 1), y is f(t); 17 significant digits, LF\n"
    "  --output FILE      write to FILE (replaced atomically); \"-\" is standard output\n";

bool ConsoleGeneration::StopRequested() { return ConsoleStopRequested(); }

// A call with initialise sets the highest sample number, and later calls carry the sample now
// begun. With a maximum of 128, the value 5 shows "5 of 129", and 129, being above the maximum,
// erases the line. That last call leaves sample_ alone, so LastSample still names a real sample.
void ConsoleGeneration::Progress(double value, bool initialise) {
  if (initialise) {
    maximum_ = value;
  } else if (value <= maximum_) {
    sample_ = static_cast<int>(value);
    // Samples 0 … maximum: sample_ of maximum + 1 are done once it was stored.
    if (progress_ != nullptr) {
      progress_->Update(static_cast<std::size_t>(sample_), static_cast<std::size_t>(maximum_) + 1);
    }
  } else if (progress_ != nullptr) {
    progress_->Erase();
  }
}

int WriteResult(const ParsedArguments& args, const std::string& bytes, Streams& io,
                const std::string& command) {
  const auto output = args.Value("--output");
  // No --output and "-" mean the same. This branch keeps the line breaks as they are; only the
  // file branch converts them.
  if (!output || *output == "-") {
    io.out << bytes;
    io.out.flush();
    return kExitOk;
  }
  std::string error;
  if (!WriteFileBytes(*output, WithCrLfBytes(bytes), &error)) {
    io.err << "bromwich-cli " << command << ": " << error << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

std::optional<int> FirstNonFiniteResult(const TransformParams& params, const Channels& channels) {
  // Channel 2 holds f(t), and its Values must have at least WordNumber entries.
  for (int n = 0; n < params.WordNumber; ++n) {
    if (!std::isfinite(channels[2].Values[static_cast<std::size_t>(n)])) return n;
  }
  return std::nullopt;
}

namespace {

// status, or exit 1 with a note on standard error when the result holds a value that is not
// finite.
int CheckedStatus(int status, Streams& io, const std::string& command,
                  const TransformParams& params, const Channels& channels) {
  const auto n = FirstNonFiniteResult(params, channels);
  // A failed write keeps its own status and gets no second message about the values.
  if (status != kExitOk || !n) return status;
  io.err << "bromwich-cli " << command
         << ": the first value of f(t) that is not finite (inf or nan) stands at n = " << *n
         << ", t = " << Digits17((*n * params.Tend) / params.WordNumber)
         << "; the text was written all the same\n";
  return kExitFailed;
}

}  // namespace

int WriteCheckedResult(const ParsedArguments& args, const std::string& bytes, Streams& io,
                       const std::string& command, const TransformParams& params,
                       const Channels& channels) {
  // WriteResult runs as an argument, so the output is finished before CheckedStatus looks at the
  // values.
  return CheckedStatus(WriteResult(args, bytes, io, command), io, command, params, channels);
}

int WriteCheckedCsv(const ParsedArguments& args, Streams& io, const std::string& command,
                    const TransformParams& params, const Channels& channels,
                    std::span<const double> check) {
  const auto output = args.Value("--output");
  // A file needs the whole text in memory, because WriteResult converts and saves it in one go.
  if (output && *output != "-") {
    return WriteCheckedResult(args, CsvText(params, channels, check), io, command, params,
                              channels);
  }
  WriteCsvText(params, channels, check, [&io](std::string_view piece) {
    // write takes the length from the piece, which therefore needs no terminating zero.
    io.out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  });
  io.out.flush();
  return CheckedStatus(kExitOk, io, command, params, channels);
}

}  // namespace bromwich::cli
