#pragma once
// One variable (memory) of a page: a scalar or a one- or two-dimensional array of complex
// values. Element (i, j) lies at position i + (NI + 1)·j, subscripts from 0.

#include <cstdint>
#include <vector>

#include "language/interpreter/kind_codes.h"
#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

struct MemoryRecord {
  bromwich::Text Name;                   // as first written
  MemoryType Type = MemoryType::Scalar;  // the number of subscripts
  std::int16_t NI = 0;                   // highest first subscript
  std::int16_t NJ = 0;                   // highest second subscript (0 unless Type is 2)
  std::int16_t Ln = 0;                   // highest element position: (NI + 1)·(NJ + 1) − 1
  std::vector<ComplexValue> Values;      // positions 0 .. Ln
};

// At most 32768 elements per memory and 32767 memories per page.
inline constexpr int kMaxMemoryElements = 32768;
// The memories of all pages of one interpreter share this many elements (256 MiB of values), so
// that a short program cannot exhaust the machine's memory.
inline constexpr long kMemoryElementBudget = 1L << 24;

}  // namespace bromwich
