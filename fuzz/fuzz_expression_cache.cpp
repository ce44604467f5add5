// Runs each input as a program or as input lines with the expression cache off and on (compiling
// at the second use or at the first); the transcripts (display calls in order, values, memories)
// must be the same. The last byte chooses the reading and the mode, so an input costs two runs of
// a session, not six; the transcript display's budget of polls ends endless loops.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/evaluation_transcript.h"

namespace {

void Compare(std::string_view bytes, bromwich::test::TranscriptInput input,
             bromwich::test::CacheMode mode) {
  const std::string difference = bromwich::test::TranscriptDifference(bytes, input, {mode});
  if (!difference.empty()) {
    std::fprintf(stderr, "transcripts differ\n%s\n", difference.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using bromwich::test::CacheMode;
  using bromwich::test::TranscriptInput;
  if (size == 0 || size > 4096) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::uint8_t choice = data[size - 1];
  Compare(bytes, (choice & 1) != 0 ? TranscriptInput::Lines : TranscriptInput::Program,
          (choice & 2) != 0 ? CacheMode::FirstUse : CacheMode::SecondUse);
  return 0;
}
