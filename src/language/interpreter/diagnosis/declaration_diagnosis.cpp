/*
 * Finds why a Dim list was refused by reading it again, without declaring anything.
 * DiagnoseDimension takes the declarations in order and returns the first cause met: number of
 * subscripts, bounds, array size, then a clash with a memory of the page. The element budget is
 * tested last, for the list as a whole. A list that cannot be parsed gives no reason.
 */
#include "language/interpreter/diagnosis/declaration_diagnosis.h"

#include <cmath>
#include <vector>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/memory/memory_record.h"
#include "language/text/number_text.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

Text Count(long long n) { return DecimalText(n); }

// The bound of one subscript, or the reason it is none.
DiagnosisReason ReadBoundOf(const Text& declaration, const Text& subscript, long& bound) {
  const auto x = ReadRealNumber(Trim(subscript));
  if (!x) return {};  // not a number: the form check says why
  const double r = std::nearbyint(*x);
  // Rounding comes first, so 32767.4 passes as 32767 and -0.4 as 0. The negated test also refuses
  // NaN.
  if (!(r >= 0.0 && r <= 32767.0)) {
    return {ReasonKind::BoundOutside, {Trim(subscript), declaration}};
  }
  bound = static_cast<long>(r);
  return {};
}

}  // namespace

DiagnosisReason DiagnoseDimension(ClsCode& page, TextView list) {
  Text rest(list);
  std::vector<Text> items;
  if (!SplitList(rest, U',', items)) return {};
  long asked = 0;
  for (const Text& declaration : items) {
    Text parse = declaration, name;
    std::vector<Text> subscripts;
    if (!ParseNameArgs(parse, false, name, subscripts)) return {};
    if (subscripts.size() > 2) return {ReasonKind::TooManySubscripts, {declaration}};
    long ni = 0, nj = 0;
    for (std::size_t k = 0; k < subscripts.size(); ++k) {
      if (DiagnosisReason why = ReadBoundOf(declaration, subscripts[k], k == 0 ? ni : nj);
          !why.empty()) {
        return why;
      }
    }
    // Bounds count from 0: A(3) has 4 * 1 = 4 elements, M(2,2) has 3 * 3 = 9. The largest product,
    // 32768 * 32768, still fits a 32-bit long.
    const long elements = (ni + 1) * (nj + 1);
    if (elements > kMaxMemoryElements) {
      return {ReasonKind::ArrayTooLarge, {declaration, Count(elements), Count(kMaxMemoryElements)}};
    }
    bool declared = false;
    for (const auto& memory : page.Memories()) {
      if (!SameName(page.Context(), memory.Name, name)) continue;
      if (memory.NI != ni || memory.NJ != nj ||
          static_cast<std::size_t>(memory.Type) != subscripts.size()) {
        return {ReasonKind::DeclaredWithOtherBounds, {name}};
      }
      declared = true;
    }
    // A name that exists with the same bounds asks for no further elements.
    if (!declared) asked += elements;
  }
  const long used = page.Context().MemoryElements;
  if (used + asked > kMemoryElementBudget) {
    return {ReasonKind::MemoryBudgetUsed, {Count(kMemoryElementBudget), Count(used), Count(asked)}};
  }
  return {};
}

}  // namespace bromwich
