/*
 * Walks the statement pieces page by page, as the first pass splits them, and collects warnings
 * about pages that are accepted. Pieces and line numbers come from two cuts of the same program,
 * so one index serves both lists. Wording happens separately, from patterns the caller supplies.
 */
#include "language/interpreter/analysis/reading_warnings.h"

#include "language/interpreter/analysis/statement_kind.h"
#include "language/interpreter/analysis/statement_pieces.h"
#include "language/interpreter/analysis/statement_text.h"
#include "language/interpreter/diagnosis/diagnosis_reason.h"
#include "language/text/number_text.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

bool Closes(InterpreterContext& context, const Text& piece) {
  TextView rest;
  return ClassifyStatement(context, piece, rest) == StatementKind::End;
}

bool ClosesWithEndFunction(const Text& piece) {
  return FindText(1, piece, U"EndFunction") == 1 || FindText(1, piece, U"End Function") == 1;
}

// The trailing blank is part of the test, so "Functional = 1" is no header.
bool IsFunctionHeader(const Text& piece) { return FindText(1, piece, U"Function ") == 1; }

ReadingWarning Warning(const std::vector<int>& lines, std::size_t piece, ReadingWarningKind kind,
                       const Text& statement = {}) {
  return {lines[piece], kind, statement};
}

}  // namespace

std::vector<ReadingWarning> ReadingWarnings(InterpreterContext& context, const Text& program) {
  const std::vector<Text> pieces = CutStatementPieces(program);
  const std::vector<int> lines = StatementPieceLines(program);
  std::vector<ReadingWarning> warnings;
  // The pages as the first pass splits them: each from the piece after a closing line up to
  // the next closing line.
  for (std::size_t first = 0, page = 0; first < pieces.size(); ++page) {
    // The search starts one past the page's first piece, so that piece is never tested as a
    // closing line. With the pieces "x = 1", "End Function", "y = 2", "End", page 0 closes at
    // piece 1 and page 1 spans pieces 2 to 3, which gives one warning of each kind.
    std::size_t close = first + 1;
    while (close < pieces.size() && !Closes(context, pieces[close])) {
      if (IsFunctionHeader(pieces[close])) return warnings;  // the first pass fails here
      ++close;
    }
    // A last page without a closing line ends the walk; warnings already collected are still
    // returned.
    if (close == pieces.size()) break;
    if (page > 0 && !IsFunctionHeader(pieces[first])) {
      warnings.push_back(
          Warning(lines, first, ReadingWarningKind::NoFunctionHeader, pieces[first]));
    }
    if (page == 0 && ClosesWithEndFunction(pieces[close]) && close + 1 < pieces.size()) {
      warnings.push_back(Warning(lines, close, ReadingWarningKind::EndFunctionClosesMain));
    }
    first = close + 1;
  }
  return warnings;
}

Text WordReadingWarning(const ReadingWarning& warning, TextView endFunctionClosesMain,
                        TextView noFunctionHeader) {
  const TextView pattern = warning.kind == ReadingWarningKind::EndFunctionClosesMain
                               ? endFunctionClosesMain
                               : noFunctionHeader;
  return FillOperands(pattern, {DecimalText(warning.editorLine + 1), warning.statement});
}

}  // namespace bromwich
