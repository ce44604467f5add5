/*
 * Answers questions about names from the reserved word tables, which ReservedWords builds on first
 * use. Constants are found by whole name and functions by the beginning of a term, both in row
 * order and ignoring case; the row number is then the handle for the value or the function.
 * SameName alone reads no table, only the context's case setting.
 */
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/random_source.h"

namespace bromwich {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool StartsWithIgnoringCase(TextView text, TextView prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// The row of `rows` whose NameParen begins the term, which must end with ")"; −1 if none.
int FunctionRowOf(const std::vector<FunctionRow>& rows, TextView term) {
  // A bare "Sin" is no call. The empty test comes first because back() needs a character.
  if (term.empty() || term.back() != U')') return -1;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The parenthesis belongs to the compared prefix, so "Log10(x)" does not match the row "Log(".
    if (StartsWithIgnoringCase(term, rows[r].NameParen)) return static_cast<int>(r);
  }
  return -1;
}

}  // namespace

bool IsReservedName(InterpreterContext& context, TextView name) {
  // No name may begin with a digit, whether or not the tables list it.
  if (!name.empty() && IsDigit(name.front())) return true;
  return ReservedWords(context).ReservedNames.contains(name);
}

int FindConstantRow(InterpreterContext& context, TextView name) {
  const auto& rows = ReservedWords(context).Constants;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (EqualsIgnoreCase(name, rows[r].Name)) return static_cast<int>(r);
  }
  return -1;
}

ComplexValue ConstantValue(InterpreterContext& context, int row) {
  const auto& rows = ReservedWords(context).Constants;
  const auto count = static_cast<int>(rows.size());
  // The random constants are known by position alone: of 14 rows, 12 draws a number and 13 reseeds
  // first. The row must be a valid one, as −1 is not checked here.
  if (row == count - 2) return ComplexValue{NextRandom(), 0};
  if (row == count - 1) {
    ReseedRandomFromClock();
    return ComplexValue{NextRandom(), 0};
  }
  return rows[static_cast<std::size_t>(row)].Value;
}

// Two calls with the same name may differ in value, since the random rows draw anew.
std::optional<ComplexValue> LookupConstant(InterpreterContext& context, TextView name) {
  const int row = FindConstantRow(context, name);
  if (row < 0) return std::nullopt;
  return ConstantValue(context, row);
}

int FindBuiltinFunction(InterpreterContext& context, Text& term) {
  const ReservedWordTable& t = ReservedWords(context);
  const int row = FunctionRowOf(t.Functions, term);
  if (row < 0) return -1;
  // Changes the caller's term on success only: "Sin(x)" becomes "(x)", the parenthesis staying for
  // the argument.
  term.erase(0, t.Functions[static_cast<std::size_t>(row)].Name.size());
  return row >= t.BooleanIndex ? kBooleanFunction : row;
}

int FindMatrixFunction(InterpreterContext& context, TextView term) {
  return FunctionRowOf(ReservedWords(context).MatrixFunctions, term);
}

bool SameName(const InterpreterContext& context, TextView a, TextView b) {
  if (context.CaseSensitiveNames) return a == b;
  return EqualsIgnoreCase(a, b);
}

}  // namespace bromwich
