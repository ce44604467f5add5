/*
 * Reads the variables of a session's pages as display lines and erases them on request. PageOf
 * resolves a page index for the listing, detail and erasing functions, and its null result is
 * their sign that there is no such page. A row is the memory's index within its page, so the row
 * of a line from FillMemoryList can go straight to ShowMemoryDetail or EraseMemory. Nothing is
 * cached: each call reads the session as it stands.
 */
#include "calculator/core/memory_rows.h"

#include <exception>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/complex_value.h"
#include "language/text/number_text.h"

namespace bromwich {

namespace {

ClsCode* PageOf(CalculatorSession& session, int page) {
  InterpreterContext& context = session.Context();
  if (page == kGlobalPage) return &context.ImmediatePage();
  if (page < 0 || page >= context.PageCount()) return nullptr;
  // The entry itself may be null, so callers check the result even for an index in range.
  return context.Pages[static_cast<std::size_t>(page)].get();
}

Text ValueText(CalculatorSession& session, ComplexValue value) {
  return ComplexToText(value, session.Context().SingleDisplay);
}

Text MemoryLine(CalculatorSession& session, const MemoryInformation& memory) {
  switch (memory.Type) {
    case MemoryType::Scalar:
      return memory.Name + U"=" + ValueText(session, memory.Value);
    case MemoryType::Vector:
      return memory.Name + U"(" + DecimalText(memory.NI) + U")";
    case MemoryType::Matrix:
      return memory.Name + U"(" + DecimalText(memory.NI) + U"," + DecimalText(memory.NJ) + U")";
  }
  // Reached only for a type value outside the three cases.
  return memory.Name;
}

Text ElementValue(CalculatorSession& session, const ClsCode& page, std::int16_t k, int i, int j) {
  // The call fills both position and value; only the value is used here.
  std::int16_t position = -1;
  ComplexValue value;
  page.AVariableValueDirectGet(k, static_cast<std::int16_t>(i), static_cast<std::int16_t>(j),
                               position, value);
  return ValueText(session, value);
}

std::vector<Text> ElementLines(CalculatorSession& session, const ClsCode& page, std::int16_t k,
                               const MemoryInformation& memory) {
  std::vector<Text> lines;
  // NI and NJ are the highest subscripts, not counts, so both loops include them: a matrix shown
  // as (1,2) gives 2 * 3 = 6 lines.
  for (int i = 0; i <= memory.NI; ++i) {
    if (memory.Type == MemoryType::Vector) {
      lines.push_back(PaddedIndex(i) + U" )=" + ElementValue(session, page, k, i, 0));
      continue;
    }
    for (int j = 0; j <= memory.NJ; ++j) {
      // substr(1) drops the "(" of the second index, so 1 and 2 give "(  1 ,  2 )=".
      lines.push_back(PaddedIndex(i) + U" ," + PaddedIndex(j).substr(1) + U" )=" +
                      ElementValue(session, page, k, i, j));
    }
  }
  return lines;
}

}  // namespace

Text PaddedIndex(int index) {
  Text number = DecimalText(index);
  // 7 becomes "(  7" and 1234 becomes "(1234". Without the test, 3 - size would wrap round to a
  // huge unsigned count for longer numbers.
  if (number.size() < 3) number.insert(0, 3 - number.size(), U' ');
  return U"(" + number;
}

std::vector<Text> ProgramPageNames(CalculatorSession& session) {
  std::vector<Text> names;
  for (const auto& page : session.Context().Pages)
    names.push_back(page ? page->PageName() : Text());
  return names;
}

MemoryListing FillMemoryList(CalculatorSession& session, int page) {
  MemoryListing listing;
  const ClsCode* code = PageOf(session, page);
  if (code == nullptr) return listing;
  if (page >= 0) {
    listing.hasFrameTexts = true;
    listing.frameCaption = code->PageName() + U" 変数";
    listing.frameToolTip = code->PageName() + U" 中で使用された変数";
  }
  for (std::int16_t k = 0; k < code->NumofMemory(); ++k) {
    listing.lines.push_back(MemoryLine(session, code->AImidateGetMemoryInformation(k)));
  }
  return listing;
}

MemoryDetail ShowMemoryDetail(CalculatorSession& session, int page, int row,
                              const Text& pageTitle) {
  MemoryDetail detail;
  const ClsCode* code = PageOf(session, page);
  // The row is checked as an int, before the cast to 16 bits could turn a large one into a valid
  // index.
  if (code == nullptr || row < 0 || row >= code->NumofMemory()) return detail;
  const auto k = static_cast<std::int16_t>(row);
  const MemoryInformation memory = code->AImidateGetMemoryInformation(k);
  detail.line = MemoryLine(session, memory);
  if (memory.Type == MemoryType::Scalar) {
    detail.kind = MemoryDetail::Kind::Scalar;
    return detail;
  }
  detail.kind = MemoryDetail::Kind::Array;
  // pageTitle is ignored for the global page.
  const Text title = page == kGlobalPage ? Text(U"Global 配列 ") : pageTitle + U" 配列  ";
  detail.caption = title + detail.line + U" の値";
  detail.elements = ElementLines(session, *code, k, memory);
  return detail;
}

bool EraseMemory(CalculatorSession& session, int page, int row) {
  ClsCode* code = PageOf(session, page);
  if (code == nullptr || row < 0 || row >= code->NumofMemory()) return false;
  code->AEraseMemory(static_cast<std::int16_t>(row));
  return true;
}

namespace {

void EraseAll(CalculatorSession& session, ClsCode* code) {
  if (code != nullptr) {
    // An exception from the erasure stops here, so that ProgramAnalysed is cleared in any case, as
    // it also is without a page.
    try {
      code->AEraseMemorys();
    } catch (const std::exception&) {
    }
  }
  session.Context().ProgramAnalysed = false;
}

}  // namespace

void ClearPageMemories(CalculatorSession& session, int page) {
  // PageOf would resolve kGlobalPage to the immediate page; passing null for negative indices
  // keeps this call from erasing the globals.
  EraseAll(session, page >= 0 ? PageOf(session, page) : nullptr);
}

void ClearGlobalMemories(CalculatorSession& session) {
  EraseAll(session, PageOf(session, kGlobalPage));
}

}  // namespace bromwich
