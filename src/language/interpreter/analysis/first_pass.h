#pragma once
// The first analysis pass: the program text cut into statement pieces, listed in the execution
// list, split into the Main page and one page per Function, and every page analysed.

#include <vector>

#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

// The whole first pass over the program text (the editor text). False with no message when the
// text holds no statement; the Pass 1 message when the pages cannot be split; a page's own
// message when its analysis fails.
bool AnalyseAllPages(InterpreterContext& context, const Text& program);

// Splits the execution-list entries from position `entry` on into pages, the first of them page
// number `page`; the entries move into the pages. False when a page has no closing line, a
// Function header stands inside an open page or a header cannot be read.
bool SplitIntoPages(InterpreterContext& context, std::vector<Text>& entries, int entry, int page);

// Appends a new empty page to the context's pages.
void AddPage(InterpreterContext& context);

// Releases every page; PageCount becomes 0.
void ClearPages(InterpreterContext& context);

}  // namespace bromwich
