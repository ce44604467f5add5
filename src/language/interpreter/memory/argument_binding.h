#pragma once
// What a Function parameter stands for during one call: its own value, a caller's variable, or
// one element of it. A caller's argument descriptor has the same layout.

#include <cstdint>

#include "language/interpreter/analysis/kind_codes.h"
#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

class ClsCode;

struct ArgumentBinding {
  bromwich::Text Name;        // the parameter name from the Function's header
  bromwich::Text SourceText;  // the argument's name part at the call ("0" for a value)
  BindingKind Kind = BindingKind::Value;
  ClsCode* Owner = nullptr;       // the page that holds the referenced memory
  bromwich::Text ExpressionText;  // kind "S": the expression (not copied into a binding)
  ComplexValue Value;             // kind "I": the value; otherwise the copy taken at the call
  std::int16_t MemoryIndex = 0;   // the referenced memory's position in Owner
  MemoryType Type = MemoryType::Scalar;  // copies of the referenced memory's Type, NI, NJ
  std::int16_t NI = 0;
  std::int16_t NJ = 0;
  std::int16_t SourceLn = 0;           // copy of the referenced memory's Ln
  std::int16_t ElementSubscripts = 0;  // 0 whole memory; 1 or 2 one element; −1 a value
  bromwich::Text SubscriptText1;       // subscript expressions written at the call ("" if absent)
  bromwich::Text SubscriptText2;
  std::int16_t ElementPosition = 0;  // position of the passed element (set when the call runs)
};

}  // namespace bromwich
