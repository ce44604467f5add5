#pragma once
// One statement piece of a page with its analysis fields.

#include <cstdint>

#include "language/interpreter/analysis/record_forms.h"
#include "language/text/text.h"

namespace bromwich {

struct CodeLine {
  bromwich::Text Text;           // the line as written
  std::int16_t SourceIndex = 0;  // position of the piece in the calculator's program list
  std::int16_t Kind = 0;         // statement kind, set by the analysis
  std::int16_t Record = -999;    // index into the record table of its kind
  std::int16_t Branch = -999;    // branch number (If, ElseIf, Else, Case, Case Else; 0 on Call)
  ExpressionForm Compiled;       // Return, bare call: the expression, compiled after analysis
};

}  // namespace bromwich
