// Statement analysis of one page: the dispatcher, the execution-list entries, declarations,
// assignments and calls.

#include <exception>

#include "language/interpreter/analysis/analysis_limits.h"
#include "language/interpreter/analysis/destination.h"
#include "language/interpreter/analysis/statement_kind.h"
#include "language/interpreter/analysis/statement_text.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/execution/display_window.h"
#include "language/interpreter/execution/stop_request.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/fault.h"
#include "language/text/number_text.h"
#include "language/text/table_limit.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

// Keeps the structure nesting of the analysis bounded, so that deep input fails in order.
class AnalysisDepthGuard {
 public:
  // The limit is tested before the increment: when the constructor throws, the destructor does not
  // run, so the counter must not have been raised yet. Every statement under analysis holds one
  // level, a plain assignment as well as a block, so with 256 levels open the 257th statement is
  // refused.
  explicit AnalysisDepthGuard(int& depth) : depth_(depth) {
    if (depth_ >= kMaxStructureNesting) {
      throw LanguageFault(FaultKind::NestingTooDeep, "制御構造の入れ子が深すぎます");
    }
    ++depth_;
  }
  ~AnalysisDepthGuard() { --depth_; }
  AnalysisDepthGuard(const AnalysisDepthGuard&) = delete;
  AnalysisDepthGuard& operator=(const AnalysisDepthGuard&) = delete;

 private:
  int& depth_;
};

// The record of the innermost open structure. An empty stack is not answered with a marker value
// but with a fault carrying the message what, which AnalyseStatement catches and reports.
std::int16_t TopOf(const RecordStack& stack, const char* what) {
  if (stack.Items.empty()) throw LanguageFault(FaultKind::OutOfRange, what);
  return stack.Items.back();
}

}  // namespace

// Analyses the page from its first line up to the End line and then compiles the collected
// records. It stops at the first failing line, whose message has been shown by then, and analized_
// stays false unless every step went through.
bool ClsCode::APc01CodeAnalize() {
  program_.Clear();
  assignmentCodes_.clear();
  // About one record and one new memory a line: grown once, not by doubling.
  assignmentCodes_.reserve(lines_.size());
  // memories_ is not emptied with the other tables, so the room for new entries is added to the
  // present count.
  memories_.reserve(memories_.size() + lines_.size());
  analized_ = false;
  for (int i = 0; i < LineNum(); ++i) {
    TextView rest;
    // End is looked for before AnalyseStatement, which would have no case for it. Lines after it
    // are left unanalysed; a page whose lines run out without one is accepted too.
    if (ClassifyStatement(*context_, Line(i).Text, rest) == StatementKind::End) {
      ListLine(i);
      Line(i).Kind = StatementKind::End;
      break;
    }
    if (!AnalyseStatement(i)) return false;
  }
  // Compiling waits until the loop is done, because assignments may create memories on any line.
  // By now each of them has its position.
  CompileRecords();
  analized_ = true;
  return true;
}

// Analyses the statement at line i and turns each failure into one message and false. i is a
// reference because a block structure takes in its own inner and closing lines, and the caller
// goes on from where i then stands.
bool ClsCode::AnalyseStatement(int& i) {
  // Has to be read before the guard below raises the depth; afterwards no line would count as
  // outermost.
  const bool outermost = program_.AnalysisDepth == 0;
  program_.FailureReported = false;
  try {
    // Stands inside the try, so a refused level is handled by the catch below, and the level is
    // given back before any message is shown.
    AnalysisDepthGuard depth(program_.AnalysisDepth);
    ThrowIfStopRequested(DisPlayForm());
    program_.Detail.clear();
    // A provisional kind; a line that turns out to be no known statement keeps it.
    Line(i).Kind = StatementKind::Analysing;
    ListLine(i);
    const bool ok = DispatchStatement(i);
    // A line inside a structure that failed has shown its message; the structure adds none.
    if (!ok && !program_.FailureReported) {
      ReportAnalysisFailure(pageName_ + U": " + DecimalText(i + 1) + U"行目解析エラー" + U"\r\n" +
                            Code(i) + U":" + program_.Detail);
    }
    return ok;
  } catch (const LanguageFault& fault) {
    // Too deep a nesting and a stop are reported once, by the outermost line.
    const FaultKind kind = fault.kind();
    const bool once = kind == FaultKind::NestingTooDeep || kind == FaultKind::Stopped;
    // Passing the fault on skips the message at every inner level. If the 257th nested statement
    // is refused, it and the 255 lines around it rethrow, and the first one reports. Other faults
    // are reported by the line where they arise, and FailureReported keeps the enclosing
    // structures silent.
    if (once && !outermost) throw;
    ReportAnalysisFailure(U"解析時異常終了\r\n" + FromUtf8(fault.what()));
  } catch (const std::exception& fault) {
    ReportAnalysisFailure(U"解析時異常終了\r\n" + FromUtf8(fault.what()));
  }
  return false;
}

void ClsCode::ReportAnalysisFailure(const Text& message) {
  ReportError(message);
  program_.FailureReported = true;
}

// Picks the handler by the leading keyword. Without a keyword the line is tried as an assignment
// and then as a bare call. A false result leaves the reason in program_.Detail for the message
// that AnalyseStatement builds.
bool ClsCode::DispatchStatement(int& i) {
  TextView rest;
  const std::int16_t code = ClassifyStatement(*context_, Line(i).Text, rest);
  // What follows the keyword; an assignment or a bare call is read from the line itself.
  const Text text = code >= 0 ? Text(rest) : Text();
  switch (code) {
    case StatementKind::Dim:
    case StatementKind::Global:
      Line(i).Kind = code;
      return AnalyseDeclaration(text, code == StatementKind::Global);
    case StatementKind::Call:
      Line(i).Kind = StatementKind::Call;
      return AnalyseCall(i, text);
    case StatementKind::For:
      return AnalyseFor(i, text);
    case StatementKind::Do:
      return AnalyseDo(i, text);
    case StatementKind::If:
      Line(i).Kind = StatementKind::If;
      return AnalyseIf(i, text);
    case StatementKind::SelectCase:
      Line(i).Kind = StatementKind::SelectCase;
      return AnalyseSelect(i, text);
    // A closing line belonging to an open structure is consumed by that structure's own analysis.
    // One that arrives here has no opener, hence the messages of this and the next three cases.
    case StatementKind::Next:
      program_.Detail = U"Forが無い";
      return false;
    case StatementKind::Loop:
      program_.Detail = U"Doが無い";
      return false;
    case StatementKind::EndIf:
      program_.Detail = U"IFが無い";
      return false;
    case StatementKind::EndSelect:
      program_.Detail = U"SelectCaseが無い";
      return false;
    case StatementKind::ExitFor:
    case StatementKind::ExitDo: {
      // For and Do keep separate stacks, so an Exit For inside a Do inside a For still takes the
      // record of the For.
      const bool isFor = code == StatementKind::ExitFor;
      const std::int16_t record =
          isFor ? TopOf(program_.ForStack, "Exit For に対応する For がありません")
                : TopOf(program_.DoStack, "Exit Do に対応する Do がありません");
      Line(i).Kind = code;
      SetLineRecord(i, record);
      return true;
    }
    case StatementKind::Return:
    case StatementKind::FunctionHeader:
    case StatementKind::ExitFunction:
      Line(i).Kind = code;
      return true;
    default:
      break;
  }
  if (AnalyseAssignment(i)) {
    Line(i).Kind = StatementKind::Assignment;
    return true;
  }
  // Kept because AnalyseCall overwrites Detail with its own text about a missing page.
  const Text assignmentDetail = program_.Detail;
  if (AnalyseBareCall(i)) {
    Line(i).Kind = StatementKind::BareCall;
    return true;
  }
  // A line with "=" at its top level was meant as an assignment: its target is what is wrong.
  Text probe = Line(i).Text;
  FoundState state = FoundState::NotFound;
  // The split works on a copy, and only its state matters. "q(1) = 5" with q unknown shows the
  // assignment's reason, while a line without "=" is reported as invalid code.
  SplitAtChar(probe, U'=', state);
  program_.Detail = state == FoundState::Found ? assignmentDetail : Text(U"無効なコード");
  return false;
}

// Writes the line's basic entry. It has to come before SetLineRecord and SetLineBranch, which
// append their numbers to that entry.
void ClsCode::ListLine(int i) {
  DisplayWindow& window = DisPlayForm();
  if (!window.KeepsProgramList()) return;
  const CodeLine& line = Line(i);
  window.SetProgramListEntry(line.SourceIndex, FormatListEntry(line.SourceIndex, line.Text));
}

void ClsCode::AppendToListLine(int i, int n) {
  DisplayWindow& window = DisPlayForm();
  if (window.KeepsProgramList()) window.AppendToProgramListEntry(Line(i).SourceIndex, n);
}

void ClsCode::SetLineRecord(int i, std::int16_t record) {
  Line(i).Record = record;
  AppendToListLine(i, record);
}

void ClsCode::SetLineBranch(int i, std::int16_t branch) {
  Line(i).Branch = branch;
  AppendToListLine(i, branch);
}

bool ClsCode::AnalyseDeclaration(const Text& text, bool isGlobal) {
  Text list = text;
  std::vector<Text> items;
  if (!SplitList(list, U',', items)) return false;
  if (isGlobal && pageIndex_ > 0) {
    ReportError(U"サブルーチンから大域変数は定義出来ません");
    return false;
  }
  // Globals are stored as memories of the immediate page, where FindAssignmentTarget looks for
  // them from every other page.
  if (isGlobal) return context_->ImmediatePage().AStateMentDimension(items);
  return AStateMentDimension(items);
}

std::int16_t ClsCode::AppendAssignment(AssignmentCode code) {
  // The size before the push is the position the new record will get, so the index must be taken
  // first.
  const std::int16_t index = NextTableIndex(assignmentCodes_.size(), "代入文");
  assignmentCodes_.push_back(std::move(code));
  return index;
}

bool ClsCode::AnalyseAssignment(int i) {
  // Splits a copy, since AnalyseBareCall needs the whole line if this attempt fails.
  Text rest = Line(i).Text;
  FoundState state = FoundState::NotFound;
  const Text target = SplitAtChar(rest, U'=', state);
  Text expression = std::move(rest);
  TrimInPlace(expression);
  // Tested ahead of the name lookups, so the page's own name as target means its result even where
  // a memory bears the same name.
  if (EqualsIgnoreCase(target, pageName_)) {  // with or without "="
    AssignmentCode code;
    code.Kind = AssignmentKind::Result;
    code.Expression = std::move(expression);
    const std::int16_t record = AppendAssignment(std::move(code));
    SetLineRecord(i, record);
    return true;
  }
  program_.Detail = U"代入先が不正";
  Destination destination;
  // The order counts: destination.Name is filled by ParseDestination and only then checked against
  // the reserved names.
  if (state != FoundState::Found || target.empty() || !ParseDestination(target, destination) ||
      CheckReservedName(destination.Name)) {
    return false;
  }
  AssignmentCode code;
  code.SubscriptCount = destination.SubscriptCount;
  code.Subscript1 = destination.Subscript1;
  code.Subscript2 = destination.Subscript2;
  code.Expression = std::move(expression);
  // Resolved before the record is appended, so an unknown target leaves nothing in the table.
  if (!FindAssignmentTarget(destination, code)) return false;
  const std::int16_t record = AppendAssignment(std::move(code));
  SetLineRecord(i, record);
  return true;
}

// Searches the page's own memories, then its parameters, then the globals, so a nearer name hides
// a farther one. A name found nowhere becomes a new scalar: "x = 1" creates x, and later lines
// find it in the first step. The immediate page creates nothing here.
bool ClsCode::FindAssignmentTarget(const Destination& destination, AssignmentCode& code) {
  const TextView name = destination.Name;
  if (const std::int16_t k = FindMemory(name); k >= 0) {
    code.Kind = AssignmentKind::Memory;
    code.Index = k;
    return true;
  }
  if (IsImmediatePage()) return false;
  if (const std::int16_t k = FindBinding(name); k >= 0) {
    code.Kind = AssignmentKind::Parameter;
    code.Index = k;
    return true;
  }
  if (const std::int16_t k = context_->ImmediatePage().FindMemory(name); k >= 0) {
    code.Kind = AssignmentKind::Global;
    code.Index = k;
    return true;
  }
  // A subscripted name needs a declaration, as its dimensions cannot be told from one use.
  if (destination.SubscriptCount > 0) return false;
  code.Kind = AssignmentKind::Memory;
  code.Index = CreateMemory(destination.Name, MemoryType::Scalar, 0, 0);
  return true;
}

bool ClsCode::AnalyseCall(int i, const Text& text) {
  Text term = text;
  Text name;
  std::vector<Text> arguments;
  if (!ParseNameArgs(term, false, name, arguments)) return false;
  program_.Detail = U"Call文 " + name + U" が無い";
  ClsCode* callee = context_->FindPage(name, 1);
  if (!callee) return false;
  const std::int16_t index = NextTableIndex(program_.Calls.size(), "Call文");
  CallRecord record;
  // A plain pointer without ownership: the context holds each page by unique_ptr, so the address
  // survives growth of Pages but not ClearPages.
  record.Page = callee;
  record.ArgumentCount = static_cast<std::int16_t>(arguments.size());
  for (const Text& argument : arguments) {
    program_.Detail = U"Call文引数 " + argument + U" が無い";
    record.Arguments.push_back(AnalyseArgument(argument));
  }
  // Pushed after all arguments are analysed, so a fault in one of them leaves no half-filled
  // record.
  program_.Calls.push_back(std::move(record));
  SetLineRecord(i, index);
  SetLineBranch(i, 0);
  return true;
}

// Hands the whole line to AnalyseCall as if it followed the keyword, so "P(1)" and "Call P(1)"
// yield the same record and differ only in Kind.
bool ClsCode::AnalyseBareCall(int i) {
  const Text copy = Line(i).Text;
  if (AnalyseCall(i, copy)) return true;
  Line(i).Text = copy;
  return false;
}

}  // namespace bromwich
