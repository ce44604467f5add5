#include "language/values/subscript.h"

#include <cmath>

#include "language/values/fault.h"

namespace bromwich {

std::int16_t RoundToInt16(double x) {
  if (!std::isfinite(x)) throw LanguageFault(FaultKind::Overflow16, "subscript out of range");
  const double r = std::nearbyint(x);  // the default rounding mode: halves to even
  if (r < -32768.0 || r > 32767.0) {
    throw LanguageFault(FaultKind::Overflow16, "subscript out of range");
  }
  return static_cast<std::int16_t>(r);
}

std::int16_t ElementPosition(std::int16_t i, std::int16_t ni, std::int16_t j) {
  // Every step in 16 bits, as the position is defined: NI + 1, (NI + 1)·j, then the sum.
  const long column = (static_cast<long>(ni) + 1) * static_cast<long>(j);
  const long position = static_cast<long>(i) + column;
  if (ni == 32767 || column < -32768 || column > 32767 || position < -32768 || position > 32767) {
    throw LanguageFault(FaultKind::Overflow16, "element position out of range");
  }
  return static_cast<std::int16_t>(position);
}

}  // namespace bromwich
