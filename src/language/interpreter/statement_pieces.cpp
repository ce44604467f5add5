#include "language/interpreter/statement_pieces.h"

#include "language/interpreter/statement_text.h"

namespace bromwich {

namespace {

// CR LF is the line break of program text; a lone CR or LF (text pasted from elsewhere) is
// taken as one too.
Text NormaliseLineBreaks(const Text& program) {
  Text out;
  out.reserve(program.size());
  for (std::size_t i = 0; i < program.size(); ++i) {
    const char32_t c = program[i];
    if (c == U'\r') {
      out += U"\r\n";
      if (i + 1 < program.size() && program[i + 1] == U'\n') ++i;
    } else if (c == U'\n') {
      out += U"\r\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::vector<Text> CutStatementPieces(const Text& program) {
  std::vector<Text> pieces;
  Text rest = NormaliseLineBreaks(program);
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
