// The executor: a page run, the walk over a range of lines and the run-time messages.

#include <exception>

#include "language/interpreter/analysis/analysis_limits.h"
#include "language/interpreter/analysis/statement_kind.h"
#include "language/interpreter/analysis/statement_text.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/evaluation/guardless_steps.h"
#include "language/interpreter/evaluation/held_expression.h"
#include "language/interpreter/execution/display_window.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/fault.h"
#include "language/text/number_text.h"

namespace bromwich {

namespace {

// Runs a page line by line and turns faults into messages. APc02CodeExecute analyses the page if
// that is still to be done, walks its lines through ExecuteRange and hands back returnValue_. If
// and Case branches re-enter ExecuteRange, and a page run can begin inside another, so
// context_->Run counts both kinds of nesting; NestingCount takes its count back on every exit,
// exceptions included. Run.Aborted is shared by all of them: once it is set, a range throws before
// its next line.
class NestingCount {
 public:
  explicit NestingCount(int& count) : count_(count) { ++count_; }
  ~NestingCount() { --count_; }
  NestingCount(const NestingCount&) = delete;
  NestingCount& operator=(const NestingCount&) = delete;

 private:
  int& count_;
};

const ExpressionForm kNoForm;  // constant-initialised: no guard on the way to it

// These kinds set Run.Aborted and so stop the enclosing runs too; another fault only makes the
// page run that catches it fail.
bool EndsTheRun(FaultKind kind) {
  return kind == FaultKind::Stopped || kind == FaultKind::NestingTooDeep;
}

}  // namespace

void ClsCode::ReportRunFault(const Text& description, bool endsTheRun) {
  ProgramRunState& run = context_->Run;
  // Once the run is aborted nothing more is shown, so a fault that passes through several nested
  // page runs gives one message.
  if (!run.Aborted) {
    const Text message = U"実行時異常終了\r\n" + description;
    // A fault that ends the run is shown even during a quiet attempt: nothing repeats it.
    if (endsTheRun) {
      DisPlayForm().Errmessage(message);
    } else {
      ReportError(message);
    }
  }
  if (endsTheRun) run.Aborted = true;
}

void ClsCode::AbortRun(const Text& description) {
  ReportRunFault(description, true);
  throw LanguageFault(FaultKind::Stopped, ToUtf8(description));
}

// Takes re and im as the starting cell and replaces them with returnValue_ when the walk returns;
// after a fault or a failed analysis they keep their old values and ok is false.
void ClsCode::APc02CodeExecute(double& re, double& im, bool& ok) {
  ok = false;
  ProgramRunState& run = context_->Run;
  // Only the outermost run clears the flag; a nested run doing so would let an aborted program go
  // on.
  if (run.PageRuns == 0) run.Aborted = false;
  NestingCount pageRuns(run.PageRuns);
  try {
    if (run.PageRuns > kMaxPageRuns) AbortRun(U"関数呼び出しの入れ子が深すぎます");
    returnValue_ = ComplexValue{};
    if (!analized_ && !APc01CodeAnalize()) return;
    ShowPageProgress(pageIndex_);
    int counter = 0;
    ComplexValue cell{re, im};
    ok = ExecuteRange(counter, 0, LineNum() - 1, cell);
    re = returnValue_.re;
    im = returnValue_.im;
  } catch (const LanguageFault& fault) {
    ok = false;
    ReportRunFault(FromUtf8(fault.what()), EndsTheRun(fault.kind()));
  } catch (const std::exception& fault) {
    ok = false;
    ReportRunFault(FromUtf8(fault.what()), false);
  }
}

void ClsCode::ShowCurrentLine(DisplayWindow& window, int i) {
  window.SetPCLbNumber(i);
  if (window.ProgramListVisible()) window.SelectProgramListEntry(Line(i).SourceIndex);
}

// Inline in ExecuteLine, its only caller.
inline const ExpressionForm& ClsCode::AssignmentForm(std::int16_t record) const {
  const auto k = static_cast<std::size_t>(record);
  return k < program_.AssignmentForms.size() ? program_.AssignmentForms[k] : kNoForm;
}

// Inline in ExecuteLine, its only caller.
[[gnu::always_inline]] inline bool ClsCode::ExecNext(int& counter, std::int16_t index) {
  ForRecord& record = program_.Fors.at(static_cast<std::size_t>(index));
  // The increment leads from here to the first body line, so For isn't run again and the values it
  // evaluated on entry hold for the whole loop.
  counter = record.ForLine;
  // The count is kept in the record, so an assignment to the loop variable in the body is
  // overwritten here and doesn't change the number of passes. A loop from 1 to 3 goes on to 2, 3
  // and then 4, which ends it with the variable at 4.
  record.Counter += record.StepValue;
  SetElementZero(record.Variable, ComplexValue{record.Counter, 0.0});
  if ((record.StepValue > 0 && record.Counter > record.EndValue) ||
      (record.StepValue <= 0 && record.Counter < record.EndValue)) {
    counter = record.NextLine;
  }
  return true;
}

// Inline in ExecuteLine, its only caller: the commonest line, a compiled right-hand side stored
// into a scalar of the page's own, in place; else ExecuteAssignment (the same faults).
[[gnu::always_inline]] inline bool ClsCode::ExecuteAssignmentLine(std::int16_t record) {
  const AssignmentCode& code = assignmentCodes_.at(static_cast<std::size_t>(record));
  const ExpressionForm& form = AssignmentForm(record);
  ComplexValue value;
  if (!form || code.Kind != AssignmentKind::Memory || context_->Reference) {
    return ExecuteAssignment(code, form, value);
  }
  const CompiledExpression& expression = form->Expression();
  const bool guardless = expression.Shape == CompiledExpression::Form::General &&
                         RunsGuardless(*context_, this, expression);
  // The value goes to a local first, so a failing expression leaves the memory as it was.
  if (!FailOnFault([&] {
        return guardless ? RunGuardless(expression, value) : RunCompiled(expression, value);
      })) {
    return false;
  }
  // A negative Index turns into a huge unsigned number, so this one comparison covers both bounds.
  if (static_cast<std::size_t>(code.Index) < memories_.size()) {
    MemoryRecord& memory = memories_[static_cast<std::size_t>(code.Index)];
    if (memory.Type == MemoryType::Scalar && memory.Ln >= 0) {
      memory.Values[0] = value;
      return true;
    }
  }
  // Other destinations get the value already computed, so the right-hand side isn't evaluated
  // twice.
  return StoreEvaluated(code, value);
}

// Inline in the loop of ExecuteRange, its only caller.
[[gnu::always_inline]] inline ClsCode::LineOutcome ClsCode::ExecuteLine(int& counter,
                                                                        std::size_t lineCount,
                                                                        ComplexValue& cell) {
  const CodeLine& line = static_cast<std::size_t>(counter) < lineCount
                             ? lines_[static_cast<std::size_t>(counter)]
                             : Line(counter);
  const std::int16_t kind = line.Kind;
  const std::int16_t record = line.Record;
  const std::int16_t branch = line.Branch;
  const auto outcome = [](bool ok) { return ok ? LineOutcome::Next : LineOutcome::Failed; };
  switch (kind) {
    case StatementKind::End:
    case StatementKind::ExitFunction:
      return LineOutcome::Finished;
    case StatementKind::Call:
      // A failing call shows the messages of the binding or of the called page only.
      return ExecCall(program_.Calls.at(static_cast<std::size_t>(record)), cell)
                 ? LineOutcome::Next
                 : LineOutcome::FailedQuietly;
    case StatementKind::For:
      return outcome(ExecFor(counter, record));
    case StatementKind::Next:
      return outcome(ExecNext(counter, record));
    case StatementKind::ExitFor:
    case StatementKind::ExitDo:
      return outcome(ExecExitLoop(counter, kind, record));
    case StatementKind::Do:
      return outcome(ExecDo(counter, record));
    case StatementKind::Loop:
      return outcome(ExecLoop(counter, record));
    case StatementKind::If:
    case StatementKind::Else:
    case StatementKind::ElseIf:
      return outcome(ExecIfBranch(counter, record, branch, cell));
    case StatementKind::Case:
    case StatementKind::CaseElse:
      return outcome(ExecCaseBranch(counter, record, branch, cell));
    case StatementKind::Return: {
      ComplexValue value;
      if (!EvaluateReturn(line, value)) return LineOutcome::Failed;
      returnValue_ = value;
      cell = value;
      return LineOutcome::Finished;
    }
    case StatementKind::BareCall:
      return outcome(EvaluateHeld(line.Text, line.Compiled, cell));
    case StatementKind::Assignment:
      return outcome(ExecuteAssignmentLine(record));
    default:  // Dim, Global, function header, Select Case, EndIf, End Select; kinds outside 1 … 100
      return LineOutcome::Next;
  }
}

// Walks first to last inclusive. The caller's counter shows where the walk ended: after running
// off the range it is one past last or one past a jump's target. With first greater than last
// nothing runs and counter is first.
bool ClsCode::ExecuteRange(int& counter, int first, int last, ComplexValue& cell) {
  ProgramRunState& run = context_->Run;
  NestingCount ranges(run.Ranges);
  if (run.Ranges > kMaxRangeNesting) AbortRun(U"実行の入れ子が深すぎます");
  // A display that shows no running line is asked nothing per line but the stop request.
  DisplayWindow& window = DisPlayForm();
  const bool showLines = window.ShowsRunningLine();
  // The lines stay as analysed while the page runs: their count is read once.
  const std::size_t lineCount = lines_.size();
  counter = first;
  while (counter <= last) {
    program_.CurrentLine = static_cast<std::int16_t>(counter);
    if (showLines) ShowCurrentLine(window, counter);
    // A page run started by an earlier line catches its own exception, so the flag is what tells
    // this range that the whole run has ended.
    if (run.Aborted) throw LanguageFault(FaultKind::Stopped, "run ended");
    if (window.StopRequested()) AbortRun(U"プログラム実行中断");
    // Handlers can move counter even when they fail, as ExecBranch does, so the message takes its
    // line from this copy.
    const int at = counter;
    switch (ExecuteLine(counter, lineCount, cell)) {
      case LineOutcome::Next:
        ++counter;
        break;
      case LineOutcome::Finished:
        return true;
      case LineOutcome::FailedQuietly:
        return false;
      case LineOutcome::Failed:
        if (!run.Aborted) {
          const CodeLine& line = Line(at);
          ReportError(pageName_ + U": " + DecimalText(line.SourceIndex + 1) + U"行目実行エラー" +
                      U"\r\n" + line.Text);
        }
        return false;
    }
  }
  return true;
}

}  // namespace bromwich
