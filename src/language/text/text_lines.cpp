#include "language/text/text_lines.h"

namespace bromwich {

std::vector<Text> SplitLines(TextView text) {
  std::vector<Text> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t c = text[i];
    if (c == U'\r' || c == U'\n') {
      lines.emplace_back(text.substr(start, i - start));
      const bool crLf = c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n';
      i += crLf ? 2u : 1u;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

Text JoinLines(const std::vector<Text>& lines, TextView lineBreak) {
  Text out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += lineBreak;
    out += lines[i];
  }
  return out;
}

Text WithLineBreaks(TextView text, TextView lineBreak) {
  Text out = JoinLines(SplitLines(text), lineBreak);
  if (!text.empty() && (text.back() == U'\r' || text.back() == U'\n')) out += lineBreak;
  return out;
}

}  // namespace bromwich
