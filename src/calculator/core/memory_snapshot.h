#pragma once
// What the memory browser shows, read from a session at one moment: the page names and the
// memory lines of every program page and of the Global variables. The browser renders it on the
// window thread while the session goes on running on its own.

#include <vector>

#include "calculator/core/memory_rows.h"

namespace bromwich {

class CalculatorSession;

struct MemorySnapshot {
  std::vector<Text> pageNames;       // the program pages, Main first
  std::vector<MemoryListing> pages;  // FillMemoryList of each program page
  MemoryListing globals;             // FillMemoryList of kGlobalPage
  // The listing of `page` (kGlobalPage for the globals); an empty one for no such page.
  const MemoryListing& Listing(int page) const;
};

MemorySnapshot TakeMemorySnapshot(CalculatorSession& session);

}  // namespace bromwich
