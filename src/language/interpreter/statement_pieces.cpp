#include "language/interpreter/statement_pieces.h"

#include "language/interpreter/statement_text.h"
#include "language/text/text_lines.h"

namespace bromwich {

namespace {

// The trimmed part of text from pos up to the next separator (or the end); pos moves past the
// separator. The walk goes by position, so a long program is not copied line by line.
Text NextPart(TextView text, std::size_t& pos, TextView separator) {
  const std::size_t at = text.find(separator, pos);
  const std::size_t end = at == TextView::npos ? text.size() : at;
  Text part = Trim(text.substr(pos, end - pos));
  pos = at == TextView::npos ? text.size() : at + separator.size();
  return part;
}

}  // namespace

std::vector<Text> CutStatementPieces(const Text& program) {
  std::vector<Text> pieces;
  // CR LF is the line break of program text; a lone CR or LF (text pasted from elsewhere) is
  // taken as one too.
  const Text text = WithLineBreaks(program, kCrLf);
  std::size_t pos = 0;
  while (pos < text.size()) {
    Text line = NextPart(text, pos, U"\r\n");
    const std::size_t apostrophe = line.rfind(U'\'');
    if (apostrophe != Text::npos) line.erase(apostrophe);
    std::size_t at = 0;
    while (at < line.size()) {
      Text piece = NextPart(line, at, U":");
      if (!piece.empty() && piece.front() == U'\'') continue;
      pieces.push_back(piece);
    }
  }
  return pieces;
}

}  // namespace bromwich
