#include "language/text/subscript.h"

#include <cmath>

#include "language/text/fault.h"

namespace bromwich {

std::int16_t RoundToInt16(double x) {
  if (!std::isfinite(x)) throw LanguageFault(FaultKind::Overflow16, "添字が16ビットの範囲外");
  const double r = std::nearbyint(x);  // the default rounding mode: halves to even
  if (r < -32768.0 || r > 32767.0) {
    throw LanguageFault(FaultKind::Overflow16, "添字が16ビットの範囲外");
  }
  return static_cast<std::int16_t>(r);
}

std::int16_t ElementPosition(std::int16_t i, std::int16_t ni, std::int16_t j) {
  // The product (NI + 1)·j and the sum each within 16 bits. NI + 1 alone may be 32768: a vector
  // of 32768 elements (NI 32767) reaches every element with j = 0.
  const long column = (static_cast<long>(ni) + 1) * static_cast<long>(j);
  const long position = static_cast<long>(i) + column;
  if (column < -32768 || column > 32767 || position < -32768 || position > 32767) {
    throw LanguageFault(FaultKind::Overflow16, "要素位置が16ビットの範囲外");
  }
  return static_cast<std::int16_t>(position);
}

}  // namespace bromwich
