// The data-file reader on arbitrary bytes: decoding, line cutting, number reading with the
// import choices taken from the first bytes, and the inverse transform of what was read.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/text_file.h"
#include "transform/core/data_text.h"
#include "transform/core/inverse_transform.h"

namespace {

class NoStatus : public bromwich::StatusSink {
 public:
  void ShowStatus(bromwich::TextView) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bromwich;
  if (size < 4) return 0;
  ImportChoices choices;
  choices.parameterRow = data[0] % 6;
  choices.topRow = data[1] % 8;
  choices.firstColumn = data[2] % 5;
  static const char32_t* const kDelimiters[] = {U",", U" ", U";", U"", U",,"};
  choices.delimiter = kDelimiters[data[3] % 5];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 4), size - 4);
  // The reader's line-by-line decoding must give the lines of decoding the whole text.
  const std::vector<Text> lines = DecodeFileLines(bytes);
  if (lines != SplitLines(DecodeFileBytes(bytes))) __builtin_trap();
  TransformParams params;
  Channels channels{};
  Text reason;
  if (ReadLapDataLines(lines, choices, params, channels, reason)) {
    NoStatus status;
    FftPlan plan;
    InvertSampleData(plan, params, channels, status);
    DataResultText(params, channels);
  }
  return 0;
}
