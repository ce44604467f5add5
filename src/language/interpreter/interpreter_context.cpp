/*
 * Implements the shared interpreter state's display choice, page lookup by name and input-line
 * page made on demand.
 */
#include "language/interpreter/interpreter_context.h"

#include <algorithm>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/reserved_words.h"

namespace bromwich {

InterpreterContext::InterpreterContext(DisplayWindow* display) : display_(display) {}
// Defined here because destroying the owned pages needs the complete ClsCode type.
InterpreterContext::~InterpreterContext() = default;

void InterpreterContext::SetDisplay(DisplayWindow* display) { display_ = display; }

ClsCode* InterpreterContext::FindPage(TextView name, int first, const ClsCode* except) const {
  for (std::size_t p = static_cast<std::size_t>(std::max(first, 0)); p < Pages.size(); ++p) {
    ClsCode* page = Pages[p].get();
    if (page && page != except && SameName(*this, page->PageName(), name)) return page;
  }
  return nullptr;
}

ClsCode& InterpreterContext::ImmediatePage() {
  if (!immediate_) {
    immediate_ = std::make_unique<ClsCode>(*this);
    // The index -1 marks a page outside Pages; variable lookup then stops at its own memories.
    immediate_->SetPageIndex(-1);
  }
  return *immediate_;
}

}  // namespace bromwich
