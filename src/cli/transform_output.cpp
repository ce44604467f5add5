#include "cli/transform_output.h"

#include <charconv>
#include <ostream>

#include "files/text_file.h"

namespace bromwich::cli {

namespace {

// Negative zero (a mirrored or windowed-out zero) is written as 0.
std::string Digits17(double x) {
  if (x == 0.0) x = 0.0;
  char buffer[40];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 17);
  return std::string(buffer, result.ptr);
}

}  // namespace

const char* const kOutputOptionsHelp =
    "  --csv              write n,t,real,imag,y rows (17 significant digits) instead\n"
    "  --output FILE      write to FILE (replaced atomically) instead of standard output\n";

Text CsvText(const TransformParams& params, const Channels& channels) {
  std::string csv = "n,t,real,imag,y\r\n";
  for (int n = 0; n < params.WordNumber; ++n) {
    const auto i = static_cast<std::size_t>(n);
    csv += std::to_string(n) + "," + Digits17((n * params.Tend) / params.WordNumber) + "," +
           Digits17(channels[0].Values[i]) + "," + Digits17(channels[1].Values[i]) + "," +
           Digits17(channels[2].Values[i]) + "\r\n";
  }
  return FromUtf8(csv);
}

int WriteResult(const ParsedArguments& args, const Text& text, Streams& io,
                const std::string& command) {
  const auto output = args.Value("--output");
  if (!output) {
    io.out << ToUtf8(text);
    io.out.flush();
    return kExitOk;
  }
  std::string error;
  if (!WriteTextFile(*output, text, &error)) {
    io.err << "bromwich-cli " << command << ": " << error << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace bromwich::cli
