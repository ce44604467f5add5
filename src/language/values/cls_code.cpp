#include "language/values/cls_code.h"

#include "language/values/interpreter_context.h"

namespace bromwich {

ClsCode::ClsCode(InterpreterContext& context) : context_(&context) {}

void ClsCode::SetPageName(const Text& name) {
  pageName_ = name;
  if (EqualsIgnoreCase(name, U"Imidate")) {
    pageIndex_ = -1;
    // TODO(values): re-seed the generator from the clock once the random source exists.
  }
}

DisplayWindow& ClsCode::DisPlayForm() const {
  return display_ ? *display_ : context_->Display();
}

}  // namespace bromwich
