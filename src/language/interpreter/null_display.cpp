/*
 * Keeps program list entries in memory, bounds-checking the index at each access: reading outside
 * the list gives an empty text, while writing or appending there does nothing.
 */
#include "language/interpreter/null_display.h"

#include <charconv>

namespace bromwich {

Text NullDisplay::ProgramListEntry(int index) const {
  if (index < 0 || index >= ProgramListCount()) return {};
  return list_[static_cast<std::size_t>(index)];
}

void NullDisplay::SetProgramListEntry(int index, const Text& entry) {
  if (index >= 0 && index < ProgramListCount()) list_[static_cast<std::size_t>(index)] = entry;
}

void NullDisplay::AppendToProgramListEntry(int index, long long number) {
  if (index < 0 || index >= ProgramListCount()) return;
  Text& entry = list_[static_cast<std::size_t>(index)];
  char digits[24];
  // The result has no terminating zero, so its end pointer bounds the copy; appending -5 to "A"
  // gives "A:-5".
  const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  entry += U':';
  for (const char* d = digits; d != end; ++d) entry += static_cast<char32_t>(*d);
}

}  // namespace bromwich
