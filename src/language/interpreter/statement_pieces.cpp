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
  const Text text = NormaliseLineBreaks(program);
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
