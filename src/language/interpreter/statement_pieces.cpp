#include "language/interpreter/statement_pieces.h"

#include "language/text/text_lines.h"

namespace bromwich {

std::vector<Text> CutStatementPieces(const Text& program) {
  std::vector<Text> pieces;
  // The walk goes by position over views, so a long program is not copied line by line.
  for (std::size_t pos = 0; pos < program.size();) {
    TextView line = TrimmedView(NextLine(program, pos));
    const std::size_t apostrophe = line.rfind(U'\'');
    if (apostrophe != TextView::npos) line = line.substr(0, apostrophe);
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t colon = line.find(U':', at);
      const std::size_t end = colon == TextView::npos ? line.size() : colon;
      const TextView piece = TrimmedView(line.substr(at, end - at));
      at = colon == TextView::npos ? line.size() : colon + 1;
      if (!piece.empty() && piece.front() == U'\'') continue;
      pieces.emplace_back(piece);
    }
  }
  return pieces;
}

}  // namespace bromwich
