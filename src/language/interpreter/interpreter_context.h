#pragma once
// Process-wide state of the calculation language, held in one object that the windows and the
// CLI own, so that tests can make a fresh one per case.

#include <memory>
#include <vector>

#include "language/interpreter/evaluation/condition_cache.h"
#include "language/interpreter/evaluation/expression_cache.h"
#include "language/interpreter/evaluation/text_evaluation.h"
#include "language/interpreter/execution/display_window.h"
#include "language/interpreter/execution/null_display.h"
#include "language/interpreter/execution/run_state.h"
#include "language/interpreter/memory/variable_location.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/complex_value.h"

namespace bromwich {

class ClsCode;

class InterpreterContext {
 public:
  // display may be null: messages are then dropped.
  explicit InterpreterContext(DisplayWindow* display = nullptr);
  ~InterpreterContext();
  InterpreterContext(const InterpreterContext&) = delete;
  InterpreterContext& operator=(const InterpreterContext&) = delete;

  DisplayWindow& Display() { return display_ ? *display_ : silent_; }
  void SetDisplay(DisplayWindow* display);

  // The page of the calculator's input line; its memories are the global variables.
  // Created on first use.
  ClsCode& ImmediatePage();
  bool HasImmediatePage() const { return immediate_ != nullptr; }
  const ClsCode* ImmediatePageIfAny() const { return immediate_.get(); }

  // Advances whenever something a name lookup depends on changes: a page is made or destroyed,
  // renamed or re-indexed, a memory is created or erased, parameters are defined. Together with
  // the page count and CaseSensitiveNames it stamps remembered lookups (LookupStamp).
  std::uint64_t NameGeneration = 1;
  void NamesChanged() { ++NameGeneration; }
  LookupStamp StampFor(const ClsCode* page) const {
    return LookupStamp{page, NameGeneration, static_cast<std::uint32_t>(Pages.size()),
                       CaseSensitiveNames};
  }
  bool StillHolds(const LookupStamp& stamp, const ClsCode* page) const {
    return stamp.Page == page && stamp.Generation == NameGeneration &&
           stamp.PageCount == Pages.size() && stamp.CaseSensitive == CaseSensitiveNames;
  }

  // Program pages; index 0 is Main. PageCount() is Pages.size().
  std::vector<std::unique_ptr<ClsCode>> Pages;
  int PageCount() const { return static_cast<int>(Pages.size()); }
  // The program page of that name (compared by CaseSensitiveNames) from position `first` on,
  // other than `except`; null when there is none.
  ClsCode* FindPage(TextView name, int first = 0, const ClsCode* except = nullptr) const;
  // True when Pages holds an entry other than `page`.
  bool HasPageOtherThan(const ClsCode* page) const {
    for (const auto& p : Pages) {
      if (p.get() != page) return true;
    }
    return false;
  }

  bool TablesBuilt = false;
  // The process's reserved-word tables (shared, never changed), set with TablesBuilt.
  const ReservedWordTable* Tables = nullptr;

  // True: variable and page names compare exactly. BuildReservedWords sets it True; the
  // calculator window and bromwich-cli set it afterwards from their option.
  bool CaseSensitiveNames = true;
  // True while the analysed pages match the program text.
  bool ProgramAnalysed = false;
  // State of the calculator's "結果を単精度表示" (start state ticked).
  bool SingleDisplay = true;

  // Nesting of evaluations and page runs, nesting of evaluations since the last page run, and
  // the work of the current evaluation (see NestingGuard, PageRunGuard).
  int EvaluationDepth = 0;
  int ExpressionDepth = 0;
  long EvaluationWork = 0;
  // Elements held by the memories of all pages together (see kMemoryElementBudget).
  long MemoryElements = 0;
  // Above 0 while a condition tries a parenthesised group as arithmetic first: a failure there is
  // expected (the group is then read as a condition, which repeats any real error), so the
  // messages of that attempt are not shown. Messages of faults that end the run still are.
  int QuietMessages = 0;
  // The program run in progress (page nesting, stop, the run driver's guard).
  ProgramRunState Run;
  // Compiled expressions by their text (input lines and texts read at run time).
  ExpressionCache Expressions;
  // Compiled conditions by their text (conditions read at run time).
  ConditionCache Conditions;
  // Set: every expression and condition is evaluated by it from its text instead of compiled.
  TextEvaluation* Reference = nullptr;

 private:
  NullDisplay silent_;
  DisplayWindow* display_;
  std::unique_ptr<ClsCode> immediate_;
};

}  // namespace bromwich
