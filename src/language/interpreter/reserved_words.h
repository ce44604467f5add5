#pragma once
// The five reserved-word tables: operator forms, statement keywords, constants, built-in
// functions and matrix functions. Row order and captions are part of the user interface (the
// calculator's insertion menus are built from them). Built once per process and shared by every
// interpreter context, read-only.

#include <cstdint>
#include <optional>
#include <vector>

#include "language/interpreter/memory/folded_text.h"
#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

struct MenuPart {
  bool ShowInMenu = false;
  Text MenuCaption;
};

struct OperatorRow {
  Text Written;    // searched for in a condition, blanks included
  Text Canonical;  // ".And.", ".NE.", ...
  Text Bare;       // Written without leading and trailing blanks
  MenuPart Menu;
};

struct StatementRow {
  Text Keyword;
  std::int16_t Code = 0;
  MenuPart Menu;
  char32_t FoldedFirst = 0;  // FoldCase of the keyword's first character (0: empty keyword)
};

struct ConstantRow {
  Text Name;
  ComplexValue Value;
  MenuPart Menu;
};

struct FunctionRow {
  Text NameParen;  // "Sin("
  Text Name;       // "Sin"
  std::int16_t ArgCount = 0;
  MenuPart Menu;
};

struct ReservedWordTable {
  std::vector<OperatorRow> Operators;
  std::vector<StatementRow> Statements;
  std::vector<ConstantRow> Constants;
  std::vector<FunctionRow> Functions;
  std::vector<FunctionRow> MatrixFunctions;
  int BooleanIndex = 25;
  Text LineBreak;  // CR LF
  // Every name IsReservedName compares with, hashed ignoring case.
  FoldedTextSet ReservedNames;
};

// FindBuiltinFunction's answer for the Boolean row and later.
inline constexpr int kBooleanFunction = 1000;

class InterpreterContext;

// Prepares the context once (guarded by TablesBuilt): points it at the shared tables (their rows
// in order, LineBreak CR LF), re-seeds the generator, creates and names the immediate page
// "Imidate" and sets CaseSensitiveNames True.
void BuildReservedWords(InterpreterContext& context);
// The tables, built first when needed.
const ReservedWordTable& ReservedWords(InterpreterContext& context);

// A leading digit, or equal (always ignoring case) to an operator's Bare or Canonical form, a
// keyword, a constant name or a function or matrix function name.
bool IsReservedName(InterpreterContext& context, TextView name);
// Constant value by name; "Random" and "Randomize" draw (and re-seed) each time.
std::optional<ComplexValue> LookupConstant(InterpreterContext& context, TextView name);
// The constant row of the name (ignoring case), or −1; draws nothing.
int FindConstantRow(InterpreterContext& context, TextView name);
// The value of constant row `row`: drawn (and for "Randomize" re-seeded first) for the last two.
ComplexValue ConstantValue(InterpreterContext& context, int row);
// Row of the built-in function the term calls (kBooleanFunction from the Boolean row on), or −1.
// On a match the term is cut to its "(…)" part.
int FindBuiltinFunction(InterpreterContext& context, Text& term);
// Row of the matrix function the term calls, or −1; the term is unchanged.
int FindMatrixFunction(InterpreterContext& context, TextView term);
// Name comparison by the context's CaseSensitiveNames.
bool SameName(const InterpreterContext& context, TextView a, TextView b);

}  // namespace bromwich
