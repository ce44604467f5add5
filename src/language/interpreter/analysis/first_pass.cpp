/*
 * Turns program text into analysed pages. The text is cut into pieces, the pieces are listed in
 * the display window and then moved into pages held by the context, the first being Main and the
 * others beginning with a Function header. Only when all pages exist are they analysed one by one,
 * up to the first failure. A piece's position in the cut text is also its list position and its
 * SourceIndex, so the three must stay in step.
 */
#include "language/interpreter/analysis/first_pass.h"

#include <exception>
#include <memory>

#include "language/interpreter/analysis/destination.h"
#include "language/interpreter/analysis/statement_kind.h"
#include "language/interpreter/analysis/statement_pieces.h"
#include "language/interpreter/analysis/statement_text.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/execution/display_window.h"
#include "language/interpreter/execution/stop_request.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/fault.h"
#include "language/text/number_text.h"
#include "language/text/table_limit.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

const Text kPass1Message =
    U"コード解析Pass1 エラー\r\n関数の定義不正(Function...EndFunction不正等)";

// Positions count from 1, so 1 means the very start. The space in the pattern keeps a name such as
// "Functional" from passing as a header.
bool StartsWithFunctionHeader(const Text& entry) { return FindText(1, entry, U"Function ") == 1; }

}  // namespace

void AddPage(InterpreterContext& context) {
  const std::int16_t index = NextTableIndex(context.Pages.size(), "ページ");
  auto page = std::make_unique<ClsCode>(context);
  page->SetPageIndex(index);
  context.Pages.push_back(std::move(page));
}

void ClearPages(InterpreterContext& context) { context.Pages.clear(); }

// l runs on through both loops. With five entries and closing lines at 1 and 4, the first page
// takes 0 to 1, the second 2 to 4, and l reaches 5, which ends the split with success. Running out
// of entries inside a page is a failure instead.
bool SplitIntoPages(InterpreterContext& context, std::vector<Text>& entries, int entry, int page) {
  const int count = static_cast<int>(entries.size());
  // One page after the other; each page begins at the entry after the previous closing line.
  for (int l = entry, p = page;; ++l, ++p) {
    if (l == count) return true;
    ThrowIfStopRequested(context.Display());
    AddPage(context);
    ClsCode& current = *context.Pages.back();
    current.SetCode(-1, static_cast<std::int16_t>(l),
                    std::move(entries[static_cast<std::size_t>(l)]));
    // p only decides whether a header is expected; the page's index comes from AddPage.
    if (p > 0) {
      if (current.LineNum() != 1 || !current.APc03DefineFunction()) return false;
    } else {
      current.SetPageName(U"Main");
    }
    for (;;) {
      ++l;
      if (l == count) return false;
      ThrowIfStopRequested(context.Display());
      current.SetCode(-1, static_cast<std::int16_t>(l),
                      std::move(entries[static_cast<std::size_t>(l)]));
      if (current.APc01BotomLine()) break;
      if (StartsWithFunctionHeader(current.Line(current.LineNum() - 1).Text)) return false;
    }
  }
}

bool AnalyseAllPages(InterpreterContext& context, const Text& program) {
  DisplayWindow& window = context.Display();
  window.ClearProgramList();
  ClearPages(context);
  try {
    std::vector<Text> pieces = CutStatementPieces(program);
    if (pieces.empty()) return false;
    // Checked before the split, which narrows every position to 16 bits.
    if (pieces.size() > kMaxTableRows) {
      const Text count = DecimalText(static_cast<long long>(pieces.size()));
      window.Errmessage(U"コード解析Pass1 エラー\r\n文が多すぎます(" + count + U"文、" +
                        DecimalText(static_cast<long long>(kMaxTableRows)) + U"文まで)");
      return false;
    }
    const bool listed = window.KeepsProgramList();
    // Listing comes before the split because the split moves the texts out of pieces.
    for (const Text& piece : pieces) {
      ThrowIfStopRequested(window);
      if (listed) window.AddProgramListEntry(piece);
    }
    if (!SplitIntoPages(context, pieces, 0, 0)) {
      window.Errmessage(kPass1Message);
      return false;
    }
    // With all pages present, a call can refer to a Function written further down. Page 0 goes
    // first: it alone among these pages may declare globals, and the Function pages must find
    // them.
    for (int p = 0; p < context.PageCount(); ++p) {
      if (!context.Pages[static_cast<std::size_t>(p)]->APc01CodeAnalize()) return false;
    }
    return true;
  } catch (const std::exception& fault) {
    // Reached by faults outside a statement's analysis, such as a stop during the split. Pages
    // built so far stay in the context until the next ClearPages.
    window.Errmessage(U"解析時異常終了\r\n" + FromUtf8(fault.what()));
    return false;
  }
}

bool ClsCode::APc01BotomLine() {
  if (lines_.empty()) return false;
  TextView rest;
  return ClassifyStatement(*context_, lines_.back().Text, rest) == StatementKind::End;
}

bool ClsCode::APc03DefineFunction() {
  const Text& header = Line(0).Text;
  // Drops the 8 letters of "Function": "Function F(x)" leaves "F(x)". The size test keeps substr
  // from throwing on a shorter line.
  Text text = header.size() > 8 ? TrimLeft(TextView(header).substr(8)) : Text();
  Text name;
  std::vector<Text> parameters;
  if (!ParseNameArgs(text, false, name, parameters)) return false;
  SetPageName(name);
  arguments_.clear();
  context_->NamesChanged();
  for (const Text& parameter : parameters) {
    Destination destination;
    if (!ParseDestination(parameter, destination)) return false;
    ArgumentBinding binding;
    // Only the name is kept; subscripts written after a parameter are parsed but not stored.
    binding.Name = destination.Name;
    arguments_.push_back(std::move(binding));
  }
  return true;
}

}  // namespace bromwich
