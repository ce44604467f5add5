// Runs each input as a program or as input lines on the compiled forms and on the reference
// evaluation from the text; the transcripts (display calls in order, values, memories) must be
// the same. The last byte chooses the reading, so an input costs two runs of a session; the
// transcript display's budget of polls ends endless loops.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/evaluation_transcript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using bromwich::test::TranscriptInput;
  if (size == 0 || size > 4096) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TranscriptInput input =
      (data[size - 1] & 1) != 0 ? TranscriptInput::Lines : TranscriptInput::Program;
  const std::string difference = bromwich::test::TranscriptDifference(bytes, input);
  if (!difference.empty()) {
    std::fprintf(stderr, "transcripts differ\n%s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
