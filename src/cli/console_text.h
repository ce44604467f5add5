#pragma once
// The console form of a message: line breaks as LF, and every line cut to 200 characters with
// "…", so that a failing line of hundreds of KB does not flood standard error.

#include <string>

#include "language/text/text.h"

namespace bromwich::cli {

inline constexpr std::size_t kMaxEchoedCharacters = 200;

std::string ConsoleText(const Text& message);

}  // namespace bromwich::cli
