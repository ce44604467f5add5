/*
 * Reads and replaces entries of the in-memory list; an index out of range gives an empty text or
 * changes nothing.
 */
#include "language/interpreter/execution/null_display.h"

namespace bromwich {

Text NullDisplay::ProgramListEntry(int index) const {
  if (index < 0 || index >= ProgramListCount()) return {};
  return list_[static_cast<std::size_t>(index)];
}

void NullDisplay::SetProgramListEntry(int index, const Text& entry) {
  if (index >= 0 && index < ProgramListCount()) list_[static_cast<std::size_t>(index)] = entry;
}

}  // namespace bromwich
