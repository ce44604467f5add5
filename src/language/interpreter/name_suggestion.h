#pragma once
// The nearest thing to an unknown name: a spelling of another language (pi, j, ln, re), or a
// reserved word, Function page or memory within a small edit distance.

#include "language/text/text.h"

namespace bromwich {

class ClsCode;

// What to write instead of `name` as seen from `page` ("π or Pai", "Log(…)", "alpha"), or empty.
Text SuggestName(const ClsCode& page, TextView name);

}  // namespace bromwich
