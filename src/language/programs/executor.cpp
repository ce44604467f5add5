// The executor: a page run, the walk over a range of lines and the run-time messages.

#include <exception>

#include "language/programs/analysis_limits.h"
#include "language/programs/statement_kind.h"
#include "language/programs/statement_text.h"
#include "language/values/cls_code.h"
#include "language/values/display_window.h"
#include "language/values/fault.h"
#include "language/values/interpreter_context.h"

namespace bromwich {

namespace {

// Counts one level of nesting for as long as the object lives. The destructor also runs when a
// fault unwinds the stack, so the counter returns to its earlier value on every way out. Copying
// is deleted because a copy would count down without having counted up.
class NestingCount {
 public:
  explicit NestingCount(int& count) : count_(count) { ++count_; }
  ~NestingCount() { --count_; }
  NestingCount(const NestingCount&) = delete;
  NestingCount& operator=(const NestingCount&) = delete;

 private:
  int& count_;
};

bool EndsTheRun(FaultKind kind) {
  return kind == FaultKind::Stopped || kind == FaultKind::NestingTooDeep;
}

}  // namespace

// Shows the message only while the run is not yet marked as aborted, so one stop passing through
// several nested pages is reported once. The flag is therefore set after the message, not before
// it.
void ClsCode::ReportRunFault(const Text& description, bool endsTheRun) {
  ProgramRunState& run = context_->Run;
  if (!run.Aborted) ReportError(U"実行時異常終了\r\n" + description);
  if (endsTheRun) run.Aborted = true;
}

// Reports before throwing. When the handler in APc02CodeExecute passes the same fault to
// ReportRunFault, Aborted is already set and no second message appears.
void ClsCode::AbortRun(const Text& description) {
  ReportRunFault(description, true);
  throw LanguageFault(FaultKind::Stopped, ToUtf8(description));
}

// Runs this page and turns language faults and standard exceptions into ok = false, so an outer
// page's walk continues after the call and must look at Aborted itself. If analysis fails or a
// fault is thrown, re and im keep their input values.
void ClsCode::APc02CodeExecute(double& re, double& im, bool& ok) {
  ok = false;
  ProgramRunState& run = context_->Run;
  // Only the outermost run clears the flag. Clearing it in a nested run would let the outer pages
  // carry on after a stop.
  if (run.PageRuns == 0) run.Aborted = false;
  NestingCount pageRuns(run.PageRuns);
  try {
    // The count already includes this run, and the check stands inside the try block so that the
    // abort is handled below.
    if (run.PageRuns > kMaxPageRuns) AbortRun(U"関数呼び出しの入れ子が深すぎます");
    returnValue_ = ComplexValue{};
    if (!analized_ && !APc01CodeAnalize()) return;
    ShowPageProgress(pageIndex_);
    int counter = 0;
    ComplexValue cell{re, im};
    ok = ExecuteRange(counter, 0, LineNum() - 1, cell);
    // The answer comes from returnValue_, not from cell; it was set to 0 above, so a page that
    // executes no Return yields 0.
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

// Must come before the StopRequested test in ExecuteRange: events are processed here, so a stop
// request that arrives with them takes effect before the line is executed. The label shows the
// code line, the list selects the source line it came from.
void ClsCode::ShowCurrentLine(int i) {
  program_.CurrentLine = static_cast<std::int16_t>(i);
  DisplayWindow& window = DisPlayForm();
  window.SetPCLb(DecimalText(i));
  window.ProcessEvents();
  if (window.ProgramListVisible()) {
    window.SelectProgramListEntry(Line(i).SourceIndex);
    window.ProcessEvents();
  }
}

// Walks the lines first to last, both included. The handlers of loops and branches get counter by
// reference and may move it; the walk then adds 1, so they must leave it one before the line to
// run next. After End, ExitFunction or Return the counter stays at or below last, while a walk
// that runs out, or an empty range, leaves it above last.
bool ClsCode::ExecuteRange(int& counter, int first, int last, ComplexValue& cell) {
  ProgramRunState& run = context_->Run;
  NestingCount ranges(run.Ranges);
  if (run.Ranges > kMaxRangeNesting) AbortRun(U"実行の入れ子が深すぎます");
  counter = first;
  while (counter <= last) {
    ShowCurrentLine(counter);
    // A nested page catches its own stop, so the flag is the sign that reaches this level;
    // throwing again unwinds this page too. The text is not displayed, because Aborted suppresses
    // the message.
    if (run.Aborted) throw LanguageFault(FaultKind::Stopped, "run ended");
    if (DisPlayForm().StopRequested()) AbortRun(U"プログラム実行中断");
    // Keeps the line being executed, since a handler may move counter before the error message
    // needs it.
    const int at = counter;
    const std::int16_t kind = Line(at).Kind;
    const std::int16_t record = Line(at).Record;
    const std::int16_t branch = Line(at).Branch;
    if (kind < 1 || kind > 100) {
      ++counter;
      continue;
    }
    bool ok = true;
    switch (kind) {
      case StatementKind::End:
      case StatementKind::ExitFunction:
        return true;
      case StatementKind::Call: {
        // A record outside the table, including a negative one that becomes huge in the cast,
        // makes at() throw, and APc02CodeExecute reports it without marking the run as aborted.
        const CallRecord call = program_.Calls.at(static_cast<std::size_t>(record));
        // A failed call returns directly and so skips the line message below.
        if (!ExecCall(call, cell)) return false;
        break;
      }
      case StatementKind::For:
        ok = ExecFor(counter, record);
        break;
      case StatementKind::Next:
        ok = ExecNext(counter, record);
        break;
      case StatementKind::ExitFor:
      case StatementKind::ExitDo:
        ok = ExecExitLoop(counter, kind, record);
        break;
      case StatementKind::Do:
        ok = ExecDo(counter, record);
        break;
      case StatementKind::Loop:
        ok = ExecLoop(counter, record);
        break;
      case StatementKind::If:
      case StatementKind::Else:
      case StatementKind::ElseIf:
        ok = ExecIfBranch(counter, record, branch, cell);
        break;
      case StatementKind::Case:
      case StatementKind::CaseElse:
        ok = ExecCaseBranch(counter, record, branch, cell);
        break;
      case StatementKind::Return: {
        const Text& text = Line(at).Text;
        // Skips "Return" and one separator: "Return x+1" leaves "x+1". A bare "Return" passes an
        // empty expression to EvaluateSum.
        const Text expression = text.size() > 7 ? TrimLeft(TextView(text).substr(7)) : Text();
        ComplexValue value;
        ok = EvaluateSum(expression, value);
        if (ok) {
          returnValue_ = value;
          cell = value;
          return true;
        }
        break;
      }
      case StatementKind::BareCall: {
        const Text text = Line(at).Text;
        ok = EvaluateSum(text, cell);
        break;
      }
      case StatementKind::Assignment: {
        const AssignmentCode code = assignmentCodes_.at(static_cast<std::size_t>(record));
        ComplexValue value;
        ok = ExecuteAssignment(code, value);
        break;
      }
      default:
        break;
    }
    if (!ok) {
      // Once the run is aborted its reason has been shown, so no line message follows.
      if (!run.Aborted) {
        const CodeLine& line = Line(at);
        ReportError(pageName_ + U": " + DecimalText(line.SourceIndex + 1) + U"行目実行エラー" +
                    U"\r\n" + line.Text);
      }
      return false;
    }
    ++counter;
  }
  return true;
}

}  // namespace bromwich
