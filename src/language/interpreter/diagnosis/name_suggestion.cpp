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

std::size_t EditDistance(TextView a, TextView b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = FoldCase(a[i - 1]) == FoldCase(b[j - 1]);
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Everything a name may stand for, with the text to suggest for it.
std::vector<std::pair<Text, Text>> Candidates(const ClsCode& page) {
  InterpreterContext& context = page.Context();
  const ReservedWordTable& tables = ReservedWords(context);
  std::vector<std::pair<Text, Text>> all;
  for (const auto& row : tables.Constants) all.emplace_back(row.Name, row.Name);
  for (const auto& row : tables.Functions) all.emplace_back(row.Name, row.Name + U"(…)");
  for (const auto& row : tables.MatrixFunctions) all.emplace_back(row.Name, row.Name + U"(…)");
  for (const auto& p : context.Pages) all.emplace_back(p->PageName(), p->PageName());
  auto memories = [&all](const ClsCode* owner) {
    if (owner == nullptr) return;
    for (const auto& m : owner->Memories()) all.emplace_back(m.Name, m.Name);
  };
  memories(&page);
  memories(context.ImmediatePageIfAny());
  if (!context.Pages.empty()) memories(context.Pages.front().get());
  for (const auto& b : page.Arguments()) all.emplace_back(b.Name, b.Name);
  return all;
}

}  // namespace

std::vector<Text> SuggestName(const ClsCode& page, TextView name) {
  for (const Alias& alias : kAliases) {
    if (!EqualsIgnoreCase(alias.written, name)) continue;
    std::vector<Text> alternatives{Text(alias.instead)};
    if (!alias.also.empty()) alternatives.emplace_back(alias.also);
    return alternatives;
  }
  const std::size_t limit = name.size() <= 3 ? 1 : 2;
  Text best;
  std::size_t bestDistance = limit + 1;
  for (const auto& [candidate, suggestion] : Candidates(page)) {
    if (candidate.empty() || candidate == name) continue;
    const std::size_t d = EditDistance(name, candidate);
    if (d < bestDistance) {
      bestDistance = d;
      best = suggestion;
    }
  }
  if (best.empty()) return {};
  return {best};
}

}  // namespace bromwich
