/*
 * Turns a row count into a 16-bit index, or a fault when full.
 */
#include "language/text/table_limit.h"

#include <string>

#include "language/text/fault.h"

namespace bromwich {

std::int16_t NextTableIndex(std::size_t rows, std::string_view what) {
  if (!HasTableRoom(rows)) {
    throw LanguageFault(FaultKind::Overflow16, std::string(what) + "が多すぎます");
  }
  // At most 32766 here, so the cast loses nothing.
  return static_cast<std::int16_t>(rows);
}

}  // namespace bromwich
