#pragma once
// The analysed form of an assignment "destination = expression": where the value goes, with the
// expression and the subscripts as text (the page's analysis compiles the expression beside it,
// PageProgram::AssignmentForms).

#include <cstdint>

#include "language/interpreter/analysis/kind_codes.h"
#include "language/text/text.h"

namespace bromwich {

struct AssignmentCode {
  AssignmentKind Kind = AssignmentKind::Memory;
  std::int16_t Index = 0;            // memory position (M, G) or binding position (A)
  std::int16_t SubscriptCount = 0;   // 0, 1 or 2
  bromwich::Text Subscript1 = U"0";  // "0" when there is none
  bromwich::Text Subscript2 = U"0";
  bromwich::Text Expression;  // the right-hand side, trimmed
};

}  // namespace bromwich
