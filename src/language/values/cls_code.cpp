/*
 * Keeps a page's name, index and display; context and window are borrowed pointers that must
 * outlive their use.
 */
#include "language/values/cls_code.h"

#include "language/values/interpreter_context.h"
#include "language/values/random_source.h"

namespace bromwich {

ClsCode::ClsCode(InterpreterContext& context) : context_(&context) {}

void ClsCode::SetPageName(const Text& name) {
  pageName_ = name;
  if (EqualsIgnoreCase(name, U"Imidate")) {
    // Other names leave the index as it was.
    pageIndex_ = -1;
    ReseedRandomFromClock();
  }
}

DisplayWindow& ClsCode::DisPlayForm() const { return display_ ? *display_ : context_->Display(); }

}  // namespace bromwich
