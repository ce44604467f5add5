#pragma once
// Text-level helpers of program analysis: the keyword classifier, the execution-list entry
// format and the first pass's token cutter.

#include <cstdint>

#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

// Code of the first statement keyword (in table order) the text begins with, ignoring case and
// with no boundary needed after it ("Format = 1" is a For). On a match the text becomes what
// follows the keyword with leading blanks removed; −1 and the text unchanged otherwise.
std::int16_t ClassifyStatement(InterpreterContext& context, Text& text);
// The same without changing the text: `rest` becomes what follows the keyword (leading blanks
// removed) on a match, the whole text otherwise.
std::int16_t ClassifyStatement(InterpreterContext& context, TextView text, TextView& rest);

// The execution-list entry of a line at list position sourceIndex: the 1-based number
// right-aligned in five columns, ": ", the text ("   12: For j = 0 To 3").
Text FormatListEntry(int sourceIndex, const Text& text);

// The part of text before the first separator (found ignoring case), trimmed; that part and
// the separator are removed from text. Without a separator the whole text, trimmed, and text
// becomes empty.
Text NextToken(Text& text, TextView separator);

}  // namespace bromwich
