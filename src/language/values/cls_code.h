#pragma once
// One page of calculation program: Main, a Function, or the immediate page "Imidate".

#include <cstdint>

#include "language/values/text.h"

namespace bromwich {

class DisplayWindow;
class InterpreterContext;

class ClsCode {
 public:
  explicit ClsCode(InterpreterContext& context);
  ClsCode(const ClsCode&) = delete;
  ClsCode& operator=(const ClsCode&) = delete;

  InterpreterContext& Context() const { return *context_; }

  const Text& PageName() const { return pageName_; }
  // "Imidate" (ignoring case) makes this the immediate page: PageIndex −1, generator re-seeded.
  void SetPageName(const Text& name);

  std::int16_t PageIndex() const { return pageIndex_; }
  void SetPageIndex(std::int16_t index) { pageIndex_ = index; }

  void SetDisPlayForm(DisplayWindow* window) { display_ = window; }
  // The page's display window; the context's when none was set.
  DisplayWindow& DisPlayForm() const;

 private:
  InterpreterContext* context_;
  DisplayWindow* display_ = nullptr;
  Text pageName_;
  std::int16_t pageIndex_ = 0;
};

}  // namespace bromwich
