/*
 * Turns a diagnosis or a failure message into a zero-based editor line, or nullopt when none can
 * be told. A message counts statement pieces within a page, so the program is cut again to find
 * the page's start and the piece's line.
 */
#include "calculator/core/failed_line.h"

#include "language/interpreter/analysis/statement_pieces.h"
#include "language/interpreter/diagnosis/failure_diagnosis.h"

namespace bromwich {

namespace {

// The piece of the header "Function name(…" of a Function page, or -1.
int FunctionHeader(const std::vector<Text>& pieces, TextView page) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    TextView piece = pieces[i];
    // "function", a separator and one name character make ten, so shorter pieces cannot be a
    // header.
    if (piece.size() <= 9 || !EqualsIgnoreCase(piece.substr(0, 8), U"function")) continue;
    TextView name = TrimmedView(piece.substr(8));
    name = TrimmedView(name.substr(0, name.find(U'(')));
    if (EqualsIgnoreCase(name, page)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::optional<int> ReasonEditorLine(const DiagnosisReason& reason) {
  switch (reason.kind) {
    case ReasonKind::FollowsClosingEnd:
    case ReasonKind::FunctionInsideMain:
    case ReasonKind::FunctionInsideFunction:
      break;
    default:
      return std::nullopt;
  }
  int line = 0;
  for (const char32_t c : reason.Operand(0)) {
    // Checking before the next digit keeps the number within int; "12" gives 12 and returns 11,
    // while an empty operand stays 0 and is refused below.
    if (c < U'0' || c > U'9' || line > 1000000) return std::nullopt;
    line = line * 10 + static_cast<int>(c - U'0');
  }
  if (line < 1) return std::nullopt;
  return line - 1;
}

std::optional<int> FailedEditorLine(const Text& program, TextView message) {
  FailedLineMessage failed;
  if (!ParseFailedLineMessage(message, failed) || failed.line < 1) return std::nullopt;
  const std::vector<Text> pieces = CutStatementPieces(program);
  int first = 0;
  if (!failed.runTime && !EqualsIgnoreCase(failed.page, U"Main")) {
    first = FunctionHeader(pieces, failed.page);
    if (first < 0) return std::nullopt;
  }
  const int index = first + failed.line - 1;
  const std::vector<int> lines = StatementPieceLines(program);
  if (index >= static_cast<int>(lines.size())) return std::nullopt;
  return lines[static_cast<std::size_t>(index)];
}

}  // namespace bromwich
