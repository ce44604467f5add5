#pragma once
// The number in one field of a delimited text line, read as the data files and the import
// wizard's captions read it.

#include <optional>

#include "language/text/text.h"

namespace bromwich {

// Reads a number the way every field is read: blanks and tabs anywhere are ignored, then the
// longest leading part of sign, digits, at most one ".", and an exponent letter E or D with sign
// and digits; the rest is ignored and text that starts with no number reads 0. Returns nothing
// for a number beyond the doubles. found, where given, tells whether the field started with a
// number at all.
std::optional<double> ReadFieldNumber(TextView field, bool* found = nullptr);

}  // namespace bromwich
