/*
 * Lists the names in a program that a sweep could set. MainNames cuts the text into statements and
 * gathers declared and assigned names; SweepCandidates then tries them one at a time with
 * PrepareSweptProgram and drops the refused ones. The session is there for its context, which is
 * used to classify statements and compare names.
 */
#include "sweep/sweep_candidates.h"

#include <array>

#include "language/interpreter/analysis/statement_kind.h"
#include "language/interpreter/analysis/statement_pieces.h"
#include "language/interpreter/analysis/statement_text.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "sweep/swept_program.h"

namespace bromwich {

namespace {

void AddName(InterpreterContext& context, std::vector<Text>& names, TextView name) {
  name = TrimmedView(name);
  if (name.empty()) return;
  // The first spelling met is kept; SameName decides which later ones count as duplicates.
  for (const Text& known : names) {
    if (SameName(context, known, name)) return;
  }
  names.emplace_back(name);
}

// The Globals declared and the destinations of "name = …" in the main program, before its End.
std::vector<Text> MainNames(InterpreterContext& context, const Text& program) {
  std::vector<Text> names;
  for (const Text& piece : CutStatementPieces(program)) {
    TextView rest;
    const std::int16_t kind = ClassifyStatement(context, piece, rest);
    if (kind == StatementKind::End) break;
    if (kind == StatementKind::Global) {
      for (std::size_t comma; !rest.empty(); rest = rest.substr(comma + 1)) {
        comma = rest.find(U',');
        AddName(context, names, rest.substr(0, comma));
        // Leaves before the loop's step, where npos + 1 would wrap to 0 and take the same name
        // again without end.
        if (comma == TextView::npos) break;
      }
    } else if (kind == StatementKind::NoKeyword) {
      const TextView view(piece);
      const std::size_t eq = view.find(U'=');
      // A parenthesis left of the = means the destination is no plain name: "x(1) = 2" is passed
      // over, while "y = f(2)" gives y.
      if (eq != TextView::npos && view.substr(0, eq).find(U'(') == TextView::npos) {
        AddName(context, names, view.substr(0, eq));
      }
    }
  }
  return names;
}

}  // namespace

std::vector<Text> SweepCandidates(const Text& program, const SessionOptions& options) {
  CalculatorSession session(nullptr, options);
  std::vector<Text> candidates;
  for (const Text& name : MainNames(session.Context(), program)) {
    // Tried alone, so a refusal of one name does not affect the others.
    const std::array<Text, 1> one{name};
    if (PrepareSweptProgram(program, one, options).refusal.empty()) candidates.push_back(name);
  }
  return candidates;
}

}  // namespace bromwich
