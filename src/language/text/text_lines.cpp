/*
 * Cuts text into lines and joins them again, with NextLine alone deciding where a line ends.
 */
#include "language/text/text_lines.h"

namespace bromwich {

TextView NextLine(TextView text, std::size_t& pos) {
  const std::size_t start = pos;
  std::size_t i = start;
  while (i < text.size() && text[i] != U'\r' && text[i] != U'\n') ++i;
  pos = i;
  if (i < text.size()) {
    // CR LF counts as one break: in "a\r\nb" pos goes from 0 to 3.
    const bool crLf = text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n';
    pos += crLf ? 2u : 1u;
  }
  return text.substr(start, i - start);
}

std::vector<Text> SplitLines(TextView text) {
  std::vector<Text> lines;
  // NextLine moves pos by at least one character, so the loop ends.
  for (std::size_t pos = 0; pos < text.size();) lines.emplace_back(NextLine(text, pos));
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
  // SplitLines drops the final break, so it is put back here.
  if (!text.empty() && (text.back() == U'\r' || text.back() == U'\n')) out += lineBreak;
  return out;
}

}  // namespace bromwich
