#include "language/interpreter/interpreter_context.h"

#include "language/interpreter/cls_code.h"

namespace bromwich {

InterpreterContext::InterpreterContext(DisplayWindow* display) : display_(display) {}
InterpreterContext::~InterpreterContext() = default;

DisplayWindow& InterpreterContext::Display() { return display_ ? *display_ : silent_; }
void InterpreterContext::SetDisplay(DisplayWindow* display) { display_ = display; }

ClsCode& InterpreterContext::ImmediatePage() {
  if (!immediate_) {
    immediate_ = std::make_unique<ClsCode>(*this);
    immediate_->SetPageIndex(-1);
  }
  return *immediate_;
}

}  // namespace bromwich
