// The nearest-name suggestion of the failure diagnosis.

#include "language/interpreter/diagnosis/name_suggestion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "language/interpreter/program_fixture.h"
#include "language/interpreter/reserved_words.h"

namespace bromwich::test {
namespace {

// A page that knows memories of the immediate page and of Main, and two Function pages.
struct SuggestionPage : ProgramRun {
  SuggestionPage() {
    Line("alpha=1").Line("x=2").Line("Dim Beta(3)");
    Run(Program({"gamma0=3", "return gamma0", "end", "function Gain(a)", "Gain=a", "end function",
                 "function Phase(a)", "Phase=a", "end function"}));
  }
  std::string Suggest(const Text& name) const {
    std::string all;
    for (const Text& s : SuggestName(context.ImmediatePage(), name)) all += ToUtf8(s) + ";";
    return all;
  }
};

struct SuggestionCase {
  const char* name;
  const char* suggestion;  // alternatives, each followed by ";"
};

// Short names allow one edit, longer ones two; among equally near names the reserved words come
// first, then Function pages, then memories.
TEST(NameSuggestion, NearestKnownName) {
  const SuggestionCase cases[] = {
      {"pi", "π;Pai;"},    {"LN", "Log(…);"},    {"Sinn", "Sin(…);"},   {"sn", "Sin(…);"},
      {"Cso", ""},         {"Atnn", "Atan(…);"}, {"Gaus", "Gauss(…);"}, {"INVMA", "INVMAT(…);"},
      {"gian", "Sin(…);"}, {"Phse", "Phase;"},   {"alpah", "alpha;"},   {"xx", "x;"},
      {"Bta", "Beta;"},    {"gamma", "gamma0;"}, {"Exp2", "Exp1;"},     {"SIN", "Sin(…);"},
      {"qq", ""},          {"Sinnnn", ""},       {"abcdef", ""},        {"Gainn", "Gain;"},
  };
  SuggestionPage page;
  ASSERT_TRUE(page.ok);
  for (const SuggestionCase& c : cases) {
    EXPECT_EQ(page.Suggest(FromUtf8(c.name)), c.suggestion) << c.name;
  }
}

// The plain count over the whole table, case ignored.
std::size_t FullEditDistance(TextView a, TextView b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = FoldCase(a[i - 1]) == FoldCase(b[j - 1]);
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same ? 0 : 1)});
    }
  }
  return d[a.size()][b.size()];
}

// Every misspelling within two edits of a known name gets the first of the nearest names, as the
// plain count over all of them finds it.
TEST(NameSuggestion, SameAsTheFullCountOverEveryName) {
  SuggestionPage page;
  ASSERT_TRUE(page.ok);
  std::vector<std::pair<Text, Text>> known;
  const ReservedWordTable& tables = ReservedWords(page.context);
  for (const auto& row : tables.Constants) known.emplace_back(row.Name, row.Name);
  for (const auto* rows : {&tables.Functions, &tables.MatrixFunctions}) {
    for (const auto& row : *rows) known.emplace_back(row.Name, row.Name + U"(…)");
  }
  for (const char* name : {"Main", "Gain", "Phase", "alpha", "x", "Beta", "gamma0"}) {
    known.emplace_back(FromUtf8(name), FromUtf8(name));
  }
  std::vector<Text> names;
  for (const auto& [name, suggestion] : known) {
    for (std::size_t i = 0; i <= name.size(); ++i) {
      names.push_back(name.substr(0, i) + U"q" + name.substr(i));
      if (i == name.size()) continue;
      const Text dropped = name.substr(0, i) + name.substr(i + 1);
      names.push_back(dropped);
      names.push_back(dropped + U"zz");
      Text swapped = name;
      swapped[i] = U'o';
      names.push_back(swapped);
      if (i + 1 < name.size()) std::swap(swapped[i], swapped[i + 1]);
      names.push_back(swapped);
    }
  }
  // Spellings of other languages have their own answers.
  const char* const aliases[] = {"pi",   "j",         "i",      "e",    "re",  "im",
                                 "imag", "ln",        "arctan", "int",  "pow", "rnd",
                                 "rand", "conjugate", "angle",  "log1p"};
  int suggested = 0;
  for (const Text& name : names) {
    if (std::any_of(std::begin(aliases), std::end(aliases),
                    [&name](const char* a) { return EqualsIgnoreCase(FromUtf8(a), name); }))
      continue;
    const std::vector<Text> got = SuggestName(page.context.ImmediatePage(), name);
    const std::size_t limit = name.size() <= 3 ? 1 : 2;
    Text expected;
    std::size_t best = limit + 1;
    for (const auto& [candidate, suggestion] : known) {
      if (candidate == name) continue;
      const std::size_t d = FullEditDistance(name, candidate);
      if (d < best) {
        best = d;
        expected = suggestion;
      }
    }
    EXPECT_EQ(got.empty() ? std::string() : ToUtf8(got[0]), ToUtf8(expected)) << ToUtf8(name);
    suggested += got.empty() ? 0 : 1;
  }
  EXPECT_GT(suggested, 500);
}

}  // namespace
}  // namespace bromwich::test
