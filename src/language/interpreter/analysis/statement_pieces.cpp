#include "language/interpreter/analysis/statement_pieces.h"

#include "language/text/text_lines.h"

namespace bromwich {

namespace {

// Calls piece(view, line) for every statement piece of the program, with its line from 0. The
// walk goes by position over views, so a long program is not copied line by line.
template <typename Piece>
void ForEachStatementPiece(const Text& program, Piece&& piece) {
  int lineNumber = 0;
  for (std::size_t pos = 0; pos < program.size(); ++lineNumber) {
    TextView line = TrimmedView(NextLine(program, pos));
    const std::size_t apostrophe = line.rfind(U'\'');
    if (apostrophe != TextView::npos) line = line.substr(0, apostrophe);
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t colon = line.find(U':', at);
      const std::size_t end = colon == TextView::npos ? line.size() : colon;
      const TextView text = TrimmedView(line.substr(at, end - at));
      at = colon == TextView::npos ? line.size() : colon + 1;
      if (!text.empty() && text.front() == U'\'') continue;
      piece(text, lineNumber);
    }
  }
}

}  // namespace

std::vector<Text> CutStatementPieces(const Text& program) {
  std::vector<Text> pieces;
  ForEachStatementPiece(program, [&pieces](TextView text, int) { pieces.emplace_back(text); });
  return pieces;
}

std::vector<int> StatementPieceLines(const Text& program) {
  std::vector<int> lines;
  ForEachStatementPiece(program, [&lines](TextView, int line) { lines.push_back(line); });
  return lines;
}

}  // namespace bromwich
