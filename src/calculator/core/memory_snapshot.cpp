/*
 * Copies the page names and memory lines out of a session, so that they can be read later without
 * it.
 */
#include "calculator/core/memory_snapshot.h"

namespace bromwich {

const MemoryListing& MemorySnapshot::Listing(int page) const {
  // Static, because the function returns a reference that must outlive the call.
  static const MemoryListing kNone;
  if (page == kGlobalPage) return globals;
  if (page < 0 || page >= static_cast<int>(pages.size())) return kNone;
  return pages[static_cast<std::size_t>(page)];
}

MemorySnapshot TakeMemorySnapshot(CalculatorSession& session) {
  MemorySnapshot snapshot;
  snapshot.pageNames = ProgramPageNames(session);
  snapshot.pages.reserve(snapshot.pageNames.size());
  for (std::size_t page = 0; page < snapshot.pageNames.size(); ++page) {
    // Goes by index, so pages[i] belongs to pageNames[i].
    snapshot.pages.push_back(FillMemoryList(session, static_cast<int>(page)));
  }
  snapshot.globals = FillMemoryList(session, kGlobalPage);
  return snapshot;
}

}  // namespace bromwich
