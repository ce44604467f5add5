/*
 * Rebuilds a message line by line for the console, cutting each long line before its conversion to
 * UTF-8, so that a cut cannot split the bytes of one character.
 */
#include "cli/console_text.h"

#include <algorithm>

#include "language/text/text_lines.h"

namespace bromwich::cli {

std::string ConsoleText(const Text& message) {
  const Text text = WithLineBreaks(message, U"\n");
  std::string out;
  std::size_t start = 0;
  for (;;) {
    // After the last break find gives npos, which min turns into the end of the text, and that
    // ends the loop.
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    const TextView line = TextView(text).substr(start, end - start);
    out += ToUtf8(line.substr(0, kMaxEchoedCharacters));
    if (line.size() > kMaxEchoedCharacters) out += "…";
    if (end == text.size()) return out;
    out += "\n";
    start = end + 1;
  }
}

}  // namespace bromwich::cli
