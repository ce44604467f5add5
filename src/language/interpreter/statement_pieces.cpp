#include "language/interpreter/statement_pieces.h"

#include <utility>

#include "language/text/text_lines.h"

namespace bromwich {

namespace {

// The next piece of rest up to separator (or all of it), trimmed; rest moves past the separator.
// Views, so that a long program is cut in one pass.
Text TakeToken(TextView& rest, TextView separator) {
  const std::size_t at = rest.find(separator);
  const Text token = Trim(rest.substr(0, at));
  rest = at == TextView::npos ? TextView() : rest.substr(at + separator.size());
  return token;
}

}  // namespace

std::vector<Text> CutStatementPieces(const Text& program) {
  std::vector<Text> pieces;
  // CR LF is the line break of program text; a lone CR or LF (text pasted from elsewhere) is
  // taken as one too.
  const Text text = WithLineBreaks(program, kCrLf);
  TextView rest = text;
  while (!rest.empty()) {
    Text line = TakeToken(rest, kCrLf);
    const std::size_t apostrophe = line.rfind(U'\'');
    if (apostrophe != Text::npos) line.erase(apostrophe);
    TextView pieceRest = line;
    while (!pieceRest.empty()) {
      Text piece = TakeToken(pieceRest, U":");
      if (!piece.empty() && piece.front() == U'\'') continue;
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

}  // namespace bromwich
