#pragma once
// The target of an assignment or a parameter of a Function header: a name with up to two
// subscripts.

#include <cstdint>

#include "language/text/text.h"

namespace bromwich {

struct Destination {
  Text Name;
  std::int16_t SubscriptCount = 0;
  Text Subscript1 = U"0";  // "0" when not written
  Text Subscript2 = U"0";
};

// "A(i, j)" → A, 2, "i", "j". Fails on a parse failure, three or more subscripts or an empty
// name.
bool ParseDestination(TextView text, Destination& destination);

}  // namespace bromwich
