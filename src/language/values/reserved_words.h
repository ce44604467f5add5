#pragma once
// The five reserved-word tables: operator forms, statement keywords, constants, built-in
// functions and matrix functions. Row order and captions are part of the user interface (the
// calculator's insertion menus are built from them). Built once per interpreter context.

#include <cstdint>
#include <optional>
#include <vector>

#include "language/values/complex_value.h"
#include "language/values/text.h"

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
};

// FindBuiltinFunction's answer for the Boolean row and later.
inline constexpr int kBooleanFunction = 1000;

}  // namespace bromwich
