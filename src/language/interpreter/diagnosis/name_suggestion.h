#pragma once
// The nearest thing to an unknown name: a spelling of another language (pi, j, ln, re), or a
// reserved word, Function page or memory within a small edit distance.

#include <vector>

#include "language/text/text.h"

namespace bromwich {

class ClsCode;

// What to write instead of `name` as seen from `page`: alternatives ({"π", "Pai"}, {"Log(…)"},
// {"alpha"}), or none.
std::vector<Text> SuggestName(const ClsCode& page, TextView name);

}  // namespace bromwich
