// Runs each input as a program and as input lines with the expression cache off, on, and compiling
// at first use; the transcripts (display calls in order, values, memories) must be the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/evaluation_transcript.h"

namespace {

void Compare(std::string_view bytes, bromwich::test::TranscriptInput input) {
  const std::string difference = bromwich::test::TranscriptDifference(bytes, input);
  if (!difference.empty()) {
    std::fprintf(stderr, "transcripts differ\n%s\n", difference.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Compare(bytes, bromwich::test::TranscriptInput::Program);
  Compare(bytes, bromwich::test::TranscriptInput::Lines);
  return 0;
}
