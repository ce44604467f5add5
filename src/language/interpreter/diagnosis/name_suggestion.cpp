#include "language/interpreter/diagnosis/name_suggestion.h"

#include <algorithm>
#include <array>
#include <vector>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich {

namespace {

struct Alias {
  TextView written;
  TextView instead;
  TextView also = {};  // a second alternative
};

// Spellings that engineers bring from other languages.
constexpr std::array<Alias, 16> kAliases{{
    {U"pi", U"π", U"Pai"},
    {U"j", U"1j"},
    {U"i", U"1j"},
    {U"e", U"Exp1"},
    {U"re", U"Real(…)"},
    {U"im", U"Image(…)"},
    {U"imag", U"Image(…)"},
    {U"ln", U"Log(…)"},
    {U"arctan", U"Atan(…)"},
    {U"int", U"Integer(…)"},
    {U"pow", U"Power(…)", U"^"},
    {U"rnd", U"Random"},
    {U"rand", U"Random"},
    {U"conjugate", U"Conj(…)"},
    {U"angle", U"Arg(…)"},
    {U"log1p", U"Log(1+…)"},
}};

// The edit distance of a and b ignoring case when it is at most `bound`, else bound + 1. The
// distance is at least the difference of the lengths, and a row's smallest entry never falls
// further down the table, so both end the count early.
std::size_t BoundedEditDistance(TextView a, TextView b, std::size_t bound,
                                std::vector<std::size_t>& row) {
  const std::size_t longer = std::max(a.size(), b.size());
  if (longer - std::min(a.size(), b.size()) > bound) return bound + 1;
  row.resize(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t smallest = row[0];
    const char32_t folded = FoldCase(a[i - 1]);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = folded == FoldCase(b[j - 1]);
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
      smallest = std::min(smallest, row[j]);
    }
    if (smallest > bound) return bound + 1;
  }
  return std::min(row[b.size()], bound + 1);
}

enum class Form { Name, Call };

// Everything a name may stand for, in the order of preference among equally near ones: `visit`
// gets the name and whether to suggest it as a call.
template <typename Visit>
void ForEachCandidate(const ClsCode& page, Visit&& visit) {
  InterpreterContext& context = page.Context();
  const ReservedWordTable& tables = ReservedWords(context);
  for (const auto& row : tables.Constants) visit(row.Name, Form::Name);
  for (const auto& row : tables.Functions) visit(row.Name, Form::Call);
  for (const auto& row : tables.MatrixFunctions) visit(row.Name, Form::Call);
  for (const auto& p : context.Pages) visit(p->PageName(), Form::Name);
  auto memories = [&visit](const ClsCode* owner) {
    if (owner == nullptr) return;
    for (const auto& m : owner->Memories()) visit(m.Name, Form::Name);
  };
  memories(&page);
  memories(context.ImmediatePageIfAny());
  if (!context.Pages.empty()) memories(context.Pages.front().get());
  for (const auto& b : page.Arguments()) visit(b.Name, Form::Name);
}

}  // namespace

std::vector<Text> SuggestName(const ClsCode& page, TextView name) {
  for (const Alias& alias : kAliases) {
    if (!EqualsIgnoreCase(alias.written, name)) continue;
    std::vector<Text> alternatives{Text(alias.instead)};
    if (!alias.also.empty()) alternatives.emplace_back(alias.also);
    return alternatives;
  }
  // The first of the nearest candidates within the limit; a later one must be strictly nearer.
  const std::size_t limit = name.size() <= 3 ? 1 : 2;
  TextView best;
  Form bestForm = Form::Name;
  std::size_t bestDistance = limit + 1;
  std::vector<std::size_t> row;
  ForEachCandidate(page, [&](TextView candidate, Form form) {
    if (bestDistance == 0 || candidate.empty() || candidate == name) return;
    const std::size_t d = BoundedEditDistance(name, candidate, bestDistance - 1, row);
    if (d < bestDistance) {
      bestDistance = d;
      best = candidate;
      bestForm = form;
    }
  });
  if (best.empty()) return {};
  return {bestForm == Form::Call ? Text(best) + U"(…)" : Text(best)};
}

}  // namespace bromwich
