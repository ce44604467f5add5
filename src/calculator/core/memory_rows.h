#pragma once
// The texts of the memory browser, read from the pages of a session: one line per memory, the
// element lines of an array, the page list; and the erasures the browser offers.

#include <vector>

#include "language/text/text.h"

namespace bromwich {

class CalculatorSession;

// Page index of the immediate page (the Global variables).
inline constexpr int kGlobalPage = -1;

// One memory list of the browser. For a program page the frame `MFrame(0)` is re-captioned.
struct MemoryListing {
  bool hasFrameTexts = false;
  Text frameCaption;  // page name + " 変数"
  Text frameToolTip;  // page name + " 中で使用された変数"
  std::vector<Text> lines;
};

// What a double-click on a list line shows.
struct MemoryDetail {
  enum class Kind { None, Scalar, Array } kind = Kind::None;
  Text line;                   // the list line
  Text caption;                // array panel: title + line + " の値"
  std::vector<Text> elements;  // array panel lines, j fastest for two subscripts
};

// "(" + the number right-aligned in 3 characters (a longer number in full).
Text PaddedIndex(int index);

// Names of the program pages in page order (Main first); empty before an analysis.
std::vector<Text> ProgramPageNames(CalculatorSession& session);

// FillMemoryList: the lines of page `page` (kGlobalPage: the immediate page), in memory order:
// "name=value", "name(NI)", "name(NI,NJ)". A page index without a page gives no lines.
MemoryListing FillMemoryList(CalculatorSession& session, int page);

// ShowMemoryDetail for line `row` of that page's list. pageTitle is the page selector's text
// (used for program pages); the Global list titles itself "Global 配列 ".
MemoryDetail ShowMemoryDetail(CalculatorSession& session, int page, int row, const Text& pageTitle);

// Erases memory `row` of the page (AEraseMemory); false when there is no such memory.
bool EraseMemory(CalculatorSession& session, int page, int row);
// The Clear All of a program page (none for an index without a page) and of the Global
// variables: every memory erased, ProgramAnalysed cleared.
void ClearPageMemories(CalculatorSession& session, int page);
void ClearGlobalMemories(CalculatorSession& session);

}  // namespace bromwich
