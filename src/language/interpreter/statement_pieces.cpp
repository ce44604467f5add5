#include "language/interpreter/statement_pieces.h"

#include "language/interpreter/statement_text.h"
#include "language/text/text_lines.h"

namespace bromwich {

std::vector<Text> CutStatementPieces(const Text& program) {
  std::vector<Text> pieces;
  // CR LF is the line break of program text; a lone CR or LF (text pasted from elsewhere) is
  // taken as one too.
  Text rest = WithLineBreaks(program, kCrLf);
  while (!rest.empty()) {
    Text line = NextToken(rest, U"\r\n");
    const std::size_t apostrophe = line.rfind(U'\'');
    if (apostrophe != Text::npos) line.erase(apostrophe);
    while (!line.empty()) {
      Text piece = NextToken(line, U":");
      if (!piece.empty() && piece.front() == U'\'') continue;
      pieces.push_back(piece);
    }
  }
  return pieces;
}

}  // namespace bromwich
