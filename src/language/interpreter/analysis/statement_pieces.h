#pragma once
// Cutting a program text into the statement pieces of the execution list.

#include <vector>

#include "language/text/text.h"

namespace bromwich {

// Lines (CR LF; a lone CR or LF also ends a line), each cut before its last apostrophe, then
// split at ":" into trimmed pieces. A piece that begins with an apostrophe is dropped; every
// other piece, even an empty one, is kept.
std::vector<Text> CutStatementPieces(const Text& program);

// The line (from 0) that each of those pieces stands on.
std::vector<int> StatementPieceLines(const Text& program);

}  // namespace bromwich
