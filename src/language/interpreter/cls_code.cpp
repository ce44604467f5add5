/*
 * Keeps a page's identity, lines and analysed flag consistent with the shared context, and passes
 * its messages to a display window. Changes to the page's name, index or parameters are announced
 * through NamesChanged, while line edits clear the analysed flag instead.
 */
#include "language/interpreter/cls_code.h"

#include "language/interpreter/execution/display_window.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/fault.h"
#include "language/text/number_text.h"
#include "language/text/random_source.h"
#include "language/text/table_limit.h"

namespace bromwich {

ClsCode::ClsCode(InterpreterContext& context) : context_(&context) { context.NamesChanged(); }
// Runs while the memories still exist and uses the context, which must therefore outlive the page.
ClsCode::~ClsCode() {
  ReleaseMemoryElements();
  context_->NamesChanged();
}

// The change is announced before the caller makes it, so take the reference anew for each change
// instead of keeping it across name lookups.
std::vector<ArgumentBinding>& ClsCode::Arguments() {
  context_->NamesChanged();
  return arguments_;
}

void ClsCode::SetPageIndex(std::int16_t index) {
  pageIndex_ = index;
  context_->NamesChanged();
}

// The context must already hold this page as its immediate page, otherwise the index stays as it
// was.
void ClsCode::SetPageName(const Text& name) {
  pageName_ = name;
  context_->NamesChanged();
  // Only the context's own immediate page: a Function that happens to be named "Imidate" stays
  // a program page with its index, parameters and globals.
  if (EqualsIgnoreCase(name, U"Imidate") && IsImmediatePage()) {
    pageIndex_ = -1;
    ReseedRandomFromClock();
  }
}

void ClsCode::SetAnalized(bool analized) {
  analized_ = analized;
  // Clearing spreads from the immediate page to the program pages, but setting the flag does not.
  // The fields are written directly, and empty page slots are skipped.
  if (!analized && IsImmediatePage()) {
    for (auto& page : context_->Pages) {
      if (page) page->analized_ = false;
    }
  }
}

DisplayWindow& ClsCode::DisPlayForm() const { return display_ ? *display_ : context_->Display(); }

bool ClsCode::IsImmediatePage() const { return context_->ImmediatePageIfAny() == this; }

Text ClsCode::Code(int index, std::int16_t* sourceIndex) const {
  // Out of range, *sourceIndex is left untouched.
  if (index < 0 || index >= static_cast<int>(lines_.size())) return {};
  const CodeLine& line = lines_[static_cast<std::size_t>(index)];
  if (sourceIndex) *sourceIndex = line.SourceIndex;
  return line.Text;
}

void ClsCode::SetCode(int index, std::int16_t sourceIndex, Text text) {
  if (index >= 0 && index < static_cast<int>(lines_.size())) {
    // A replaced line keeps its old kind and record numbers; clearing the flag below marks them as
    // outdated.
    CodeLine& line = lines_[static_cast<std::size_t>(index)];
    line.Text = std::move(text);
    line.SourceIndex = sourceIndex;
  } else {
    NextTableIndex(lines_.size(), "行");
    lines_.push_back(CodeLine{std::move(text), sourceIndex, 0, -999, -999, {}});
  }
  SetAnalized(false);
}

bool ClsCode::CheckReservedName(TextView name) {
  if (!IsReservedName(*context_, name)) return false;
  DisplayWindow& window = DisPlayForm();
  window.SetLabel5(Text(name) + U" is Reserved Word");
  window.SetLabel5Visible(true);
  return true;
}

void ClsCode::ShowPageProgress(std::int16_t value) {
  DisplayWindow& window = DisPlayForm();
  window.SetPGLbNumber(value);
}

void ClsCode::ReportError(const Text& text) {
  // Messages are dropped while the count is above zero, not held back for later.
  if (context_->QuietMessages > 0) return;
  DisPlayForm().Errmessage(text);
}

}  // namespace bromwich
