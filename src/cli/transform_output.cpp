#include "cli/transform_output.h"

#include <charconv>
#include <ostream>

#include "files/text_file.h"

namespace bromwich::cli {

namespace {

// Negative zero (a mirrored or windowed-out zero) is written as 0.
void AppendDigits17(std::string& out, double x) {
  if (x == 0.0) x = 0.0;
  char buffer[40];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 17);
  out.append(buffer, result.ptr);
}

}  // namespace

const char* const kOutputOptionsHelp =
    "  --csv              write n,t,real,imag,y rows (17 significant digits) instead\n"
    "  --output FILE      write to FILE (replaced atomically) instead of standard output\n";

std::string CsvText(const TransformParams& params, const Channels& channels) {
  std::string csv = "n,t,real,imag,y\r\n";
  csv.reserve(static_cast<std::size_t>(params.WordNumber) * 96 + 16);
  for (int n = 0; n < params.WordNumber; ++n) {
    const auto i = static_cast<std::size_t>(n);
    csv += std::to_string(n);
    for (const double x : {(n * params.Tend) / params.WordNumber, channels[0].Values[i],
                           channels[1].Values[i], channels[2].Values[i]}) {
      csv += ',';
      AppendDigits17(csv, x);
    }
    csv += "\r\n";
  }
  return csv;
}

int WriteResult(const ParsedArguments& args, const std::string& bytes, Streams& io,
                const std::string& command) {
  const auto output = args.Value("--output");
  if (!output) {
    io.out << bytes;
    io.out.flush();
    return kExitOk;
  }
  std::string error;
  if (!WriteFileBytes(*output, bytes, &error)) {
    io.err << "bromwich-cli " << command << ": " << error << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace bromwich::cli
