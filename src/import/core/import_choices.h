#pragma once
// What the import wizard returns for reading a data file: where the parameters, the samples and
// their columns stand, and the delimiter.

#include "language/text/text.h"

namespace bromwich {

// The four choices of the import wizard (its defaults fit the files written here).
struct ImportChoices {
  int parameterRow = 2;  // 1-based line of N, T, γ0
  int topRow = 4;        // 1-based line of the first sample
  int firstColumn = 1;   // 1-based field of the real part; the imaginary part follows
  Text delimiter = U",";
};

}  // namespace bromwich
