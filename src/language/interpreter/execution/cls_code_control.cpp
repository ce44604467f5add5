// The block structures For, Do, If and Select Case: their analysers, which scan forward to the
// closing line and hand every line in between to the dispatcher, and their handlers.

#include "language/interpreter/analysis/statement_kind.h"
#include "language/interpreter/analysis/statement_text.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/fault.h"
#include "language/text/table_limit.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

// Turns block structures into records while a page is analysed and steers the line counter by
// those records while it runs. An analyser appends its record, keeps the index on a stack until
// the closing line is found, and stores it in the structure's lines, where the executor finds it
// for the handlers. Handlers that jump set counter one line short of the wanted one, because
// ExecuteRange adds 1 afterwards. Loops move the counter within the range being walked, while
// ExecBranch walks a taken If or Case branch as a nested range.
std::int16_t AppendRecord(auto& table, auto record) {
  const std::int16_t index = NextTableIndex(table.size(), "制御構造");
  table.push_back(std::move(record));
  return index;
}

void Push(RecordStack& stack, std::int16_t record) { stack.Items.push_back(record); }
void Pop(RecordStack& stack) {
  if (!stack.Items.empty()) stack.Items.pop_back();
}

// Splits text at a whole word: the trimmed part before it, rest the part after it.
Text BeforeWord(const Text& text, TextView word, FoundState& state, Text& rest) {
  // SplitAtWord cuts its argument down in place, so it works on a copy and the caller can search
  // the same text again for another word, as ReadLoopTest does.
  rest = text;
  return SplitAtWord(rest, word, true, state);
}

// A While or Until test after "Do" or "Loop".
void ReadLoopTest(const Text& text, Text& condition, LoopTest& test) {
  FoundState state = FoundState::NotFound;
  Text rest;
  BeforeWord(text, U"While", state, rest);
  // The word counts only with a condition after it: "While x<3" gives "x<3", but a bare "While"
  // falls through and ends as None.
  if (state == FoundState::Found && !Trim(rest).empty()) {
    test = LoopTest::While;
    condition = Trim(rest);
    return;
  }
  BeforeWord(text, U"Until", state, rest);
  if (state == FoundState::Found && !Trim(rest).empty()) {
    test = LoopTest::Until;
    condition = Trim(rest);
    return;
  }
  test = LoopTest::None;
  condition.clear();
}

}  // namespace

// Moves i to the next line and returns its statement code, or -2 when the page runs out or an End
// statement comes first, which the analysers treat as a missing closing line.
int ClsCode::ScanToNextPart(int& i, const Text& missing, Text& rest) {
  ++i;
  // Set again on each step, because analysing the lines inside the block can replace Detail with
  // their own text.
  program_.Detail = missing;
  if (i >= LineNum()) return -2;
  rest = Line(i).Text;
  const std::int16_t code = ClassifyStatement(*context_, rest);
  return code == StatementKind::End ? -2 : code;
}

// Cuts the header up in steps: "i = 1 to 10 Step 2" becomes head "i = 1" and rest "10 Step 2",
// then name "i", start "1", end "10" and step "2". The three values stay as text until ExecFor
// evaluates them.
bool ClsCode::AnalyseFor(int& i, const Text& text) {
  Line(i).Kind = StatementKind::For;
  ForRecord record;
  record.ForLine = static_cast<std::int16_t>(i);
  const std::int16_t index = AppendRecord(program_.Fors, record);
  Push(program_.ForStack, index);
  program_.Detail = U"For文";
  FoundState state = FoundState::NotFound;
  Text rest;
  Text head = BeforeWord(text, U"to", state, rest);
  if (state != FoundState::Found) return false;
  const Text name = SplitAtChar(head, U'=', state);
  if (state != FoundState::Found) return false;
  const Text start = Trim(head);
  Text stepText;
  const Text end = BeforeWord(rest, U"Step", state, stepText);
  if (state == FoundState::Unbalanced) return false;
  if (state == FoundState::NotFound) stepText = U"1";
  stepText = Trim(stepText);
  if (name.empty() || start.empty() || end.empty() || stepText.empty()) return false;
  // A loop variable the page doesn't know yet is created as a scalar here, so the record can hold
  // its number for ExecFor and ExecNext.
  std::int16_t variable = FindMemory(name);
  if (variable < 0) variable = CreateMemory(name, MemoryType::Scalar, 0, 0);
  // This reference is used only before the body is analysed: a nested For appends to Fors and can
  // move its records, so NextLine is later set through the index.
  ForRecord& stored = program_.Fors[static_cast<std::size_t>(index)];
  stored.Variable = variable;
  stored.StartText = start;
  stored.EndText = end;
  stored.StepText = stepText;
  SetLineRecord(i, index);
  for (;;) {
    Text part;
    const int code = ScanToNextPart(i, U"Nextが無い", part);
    if (code == -2) return false;
    if (code == StatementKind::Next) {
      ListLine(i);
      Line(i).Kind = StatementKind::Next;
      program_.Fors[static_cast<std::size_t>(index)].NextLine = static_cast<std::int16_t>(i);
      SetLineRecord(i, index);
      Pop(program_.ForStack);
      return true;
    }
    if (!AnalyseStatement(i)) return false;
  }
}

bool ClsCode::AnalyseDo(int& i, const Text& text) {
  Line(i).Kind = StatementKind::Do;
  DoRecord record;
  record.DoLine = static_cast<std::int16_t>(i);
  ReadLoopTest(text, record.TopCondition, record.TopTest);
  const std::int16_t index = AppendRecord(program_.Dos, record);
  Push(program_.DoStack, index);
  SetLineRecord(i, index);
  for (;;) {
    Text part;
    const int code = ScanToNextPart(i, U"Loopが無い", part);
    if (code == -2) return false;
    if (code == StatementKind::Loop) {
      ListLine(i);
      DoRecord& stored = program_.Dos[static_cast<std::size_t>(index)];
      stored.LoopLine = static_cast<std::int16_t>(i);
      ReadLoopTest(part, stored.BottomCondition, stored.BottomTest);
      Line(i).Kind = StatementKind::Loop;
      SetLineRecord(i, index);
      Pop(program_.DoStack);
      return true;
    }
    if (!AnalyseStatement(i)) return false;
  }
}

// Appends a branch to an If or Select record: the previous branch ends at line i.
void ClsCode::OpenBranch(int i, std::int16_t kind, std::int16_t index,
                         std::vector<std::int16_t>& ends, std::vector<BranchCondition>& conditions,
                         std::int16_t& count, const BranchCondition& condition) {
  ListLine(i);
  Line(i).Kind = kind;
  ends.push_back(0);
  conditions.push_back(condition);
  ends[static_cast<std::size_t>(count) - 1] = static_cast<std::int16_t>(i);
  SetLineRecord(i, index);
  SetLineBranch(i, count);
  count = static_cast<std::int16_t>(NextTableIndex(static_cast<std::size_t>(count), "分岐") + 1);
}

// Ends the last branch at the closing line, so BranchEnds.back() is the end of the whole
// structure, which ExecIfBranch and ExecCaseBranch rely on. The count must be at least 1.
void ClsCode::CloseStructure(int i, std::int16_t kind, std::int16_t index,
                             std::vector<std::int16_t>& ends, std::int16_t count,
                             RecordStack& stack) {
  ListLine(i);
  Line(i).Kind = kind;
  ends[static_cast<std::size_t>(count) - 1] = static_cast<std::int16_t>(i);
  SetLineRecord(i, index);
  Pop(stack);
}

bool ClsCode::AnalyseIf(int& i, const Text& text) {
  const std::int16_t index = AppendRecord(program_.Ifs, IfRecord{0, {0}, {BranchCondition{}}});
  Push(program_.IfStack, index);
  program_.Detail = U"IF文";
  FoundState state = FoundState::NotFound;
  Text rest;
  const Text condition = BeforeWord(text, U"Then", state, rest);
  if (state != FoundState::Found) return false;
  // Looks the record up afresh on each use, because an If nested in a branch appends to the same
  // table and can move the records.
  auto record = [this, index]() -> IfRecord& {
    return program_.Ifs[static_cast<std::size_t>(index)];
  };
  record().Conditions[0] = BranchCondition{BranchTest::Condition, condition, {}};
  SetLineRecord(i, index);
  SetLineBranch(i, 0);
  record().BranchCount = 1;
  bool elseSeen = false;
  for (;;) {
    Text part;
    const int code = ScanToNextPart(i, U"Endifが無い", part);
    if (code == -2) return false;
    IfRecord& r = record();
    if (code == StatementKind::Else) {
      elseSeen = true;
      OpenBranch(i, StatementKind::Else, index, r.BranchEnds, r.Conditions, r.BranchCount,
                 kAlwaysTaken);
    } else if (code == StatementKind::ElseIf) {
      // An Else branch is always taken, so an ElseIf after it could never be reached and fails the
      // analysis.
      if (elseSeen) return false;
      ListLine(i);
      Line(i).Kind = StatementKind::ElseIf;
      Text after;
      const Text branchCondition = BeforeWord(part, U"Then", state, after);
      if (state != FoundState::Found) return false;
      OpenBranch(i, StatementKind::ElseIf, index, r.BranchEnds, r.Conditions, r.BranchCount,
                 BranchCondition{BranchTest::Condition, branchCondition, {}});
    } else if (code == StatementKind::EndIf) {
      CloseStructure(i, StatementKind::EndIf, index, r.BranchEnds, r.BranchCount, program_.IfStack);
      return true;
    } else if (!AnalyseStatement(i)) {
      return false;
    }
  }
}

bool ClsCode::AnalyseSelect(int& i, const Text& text) {
  const std::int16_t index =
      AppendRecord(program_.Selects, SelectRecord{text, 0, {0}, {BranchCondition{}}});
  Push(program_.SelectStack, index);
  program_.Detail = U"Select Case文";
  FoundState state = FoundState::NotFound;
  Text selector;
  BeforeWord(text, U"Case", state, selector);
  selector = Trim(selector);
  if (state != FoundState::Found || selector.empty()) return false;
  auto record = [this, index]() -> SelectRecord& {
    return program_.Selects[static_cast<std::size_t>(index)];
  };
  record().Selector = selector;
  SetLineRecord(i, index);
  SetLineBranch(i, 0);
  record().BranchCount = 1;
  bool caseElseSeen = false;
  for (;;) {
    Text part;
    const int code = ScanToNextPart(i, U"EndSelectが無い", part);
    if (code == -2) return false;
    SelectRecord& r = record();
    if (code == StatementKind::Case) {
      if (caseElseSeen || Trim(part).empty()) return false;
      Text list = part;
      std::vector<Text> items;
      if (!SplitList(list, U',', items)) return false;
      // Each item becomes a comparison with the selector's text, joined by Or: for selector x, the
      // items 1 and 5 give "x=1 Or x=5". An item holding its own = is attached as it stands, so
      // ">=3" gives "x>=3". No value of the selector is stored; it is evaluated within each
      // condition.
      Text condition;
      for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) condition += U" Or ";
        condition += r.Selector;
        if (items[k].find(U'=') == Text::npos) condition += U"=";
        condition += items[k];
      }
      OpenBranch(i, StatementKind::Case, index, r.BranchEnds, r.Conditions, r.BranchCount,
                 BranchCondition{BranchTest::Condition, condition, {}});
    } else if (code == StatementKind::CaseElse) {
      caseElseSeen = true;
      OpenBranch(i, StatementKind::CaseElse, index, r.BranchEnds, r.Conditions, r.BranchCount,
                 kAlwaysTaken);
    } else if (code == StatementKind::EndSelect) {
      CloseStructure(i, StatementKind::EndSelect, index, r.BranchEnds, r.BranchCount,
                     program_.SelectStack);
      return true;
    } else if (!AnalyseStatement(i)) {
      return false;
    }
  }
}

// ---- Handlers ----------------------------------------------------------------------------------

bool ClsCode::ExecFor(int& counter, std::int16_t index) {
  ForRecord& record = program_.Fors.at(static_cast<std::size_t>(index));
  ComplexValue start, end, step;
  if (!EvaluateHeld(record.StartText, record.StartCompiled, start) ||
      !EvaluateHeld(record.EndText, record.EndCompiled, end) ||
      !EvaluateHeld(record.StepText, record.StepCompiled, step)) {
    return false;
  }
  record.Counter = start.re;
  record.EndValue = end.re;
  record.StepValue = step.re;
  SetElementZero(record.Variable, ComplexValue{start.re, 0.0});
  // A loop with no pass jumps to its Next line, which the caller's increment then steps over. A
  // step of 0 is treated as downward, so 1 to 10 with step 0 skips the body.
  if ((step.re > 0 && start.re > end.re) || (step.re <= 0 && start.re < end.re)) {
    counter = record.NextLine;
  }
  return true;
}

bool ClsCode::ExecDo(int& counter, std::int16_t index) {
  const DoRecord& record = program_.Dos.at(static_cast<std::size_t>(index));
  const LoopTest test = record.TopTest;
  const std::int16_t loopLine = record.LoopLine;
  if (test == LoopTest::None) return true;
  bool truth = false;
  if (!EvaluateRecordCondition(record.TopCondition, record.TopCompiled, truth)) return false;
  // Leaves when an Until test is true or a While test is false. The jump goes to the Loop line and
  // the increment past it, so the bottom test isn't evaluated.
  if (truth == (test == LoopTest::Until)) counter = loopLine;
  return true;
}

bool ClsCode::ExecLoop(int& counter, std::int16_t index) {
  const DoRecord& record = program_.Dos.at(static_cast<std::size_t>(index));
  const LoopTest test = record.BottomTest;
  const std::int16_t doLine = record.DoLine;
  if (test == LoopTest::None) {
    // One line before Do, so the increment lands on Do itself and its top test is made again on
    // every pass.
    counter = doLine - 1;
    return true;
  }
  bool truth = false;
  if (!EvaluateRecordCondition(record.BottomCondition, record.BottomCompiled, truth)) {
    return false;
  }
  // Until goes back while the condition is false, While while it is true.
  if (truth != (test == LoopTest::Until)) counter = doLine - 1;
  return true;
}

// Works from inside If or Case branches as well: the target lies beyond the nested range, which
// then ends, and ExecBranch corrects the counter on each level.
bool ClsCode::ExecExitLoop(int& counter, std::int16_t kind, std::int16_t index) {
  counter = kind == StatementKind::ExitFor
                ? program_.Fors.at(static_cast<std::size_t>(index)).NextLine
                : program_.Dos.at(static_cast<std::size_t>(index)).LoopLine;
  return true;
}

bool ClsCode::ExecBranch(int& counter, const BranchCondition& condition, std::int16_t branchEnd,
                         std::int16_t lastEnd, ComplexValue& cell) {
  bool taken = condition.Test == BranchTest::Always;
  if (!taken && !EvaluateRecordCondition(condition.Condition, condition.Compiled, taken)) {
    return false;
  }
  if (!taken) {
    // The increment then lands on the line that ends this branch: a following ElseIf, Else or Case
    // that is tried in its turn, or the closing line.
    counter = branchEnd - 1;
    return true;
  }
  const bool ok = ExecuteRange(counter, counter + 1, branchEnd - 1, cell);
  if (counter < lastEnd) {
    counter = lastEnd;
  } else if (counter > lastEnd) {
    // A jump out of an enclosing loop: the nested run already stepped past its target.
    counter -= 1;
  }
  return ok;
}

// Serves If, ElseIf and Else lines alike: reaching an ElseIf or Else by stepping means no earlier
// branch was taken, as a taken one goes on to the closing line.
bool ClsCode::ExecIfBranch(int& counter, std::int16_t record, std::int16_t branch,
                           ComplexValue& cell) {
  const IfRecord& r = program_.Ifs.at(static_cast<std::size_t>(record));
  const BranchCondition& condition = r.Conditions.at(static_cast<std::size_t>(branch));
  const std::int16_t end = r.BranchEnds.at(static_cast<std::size_t>(branch));
  const std::int16_t last = r.BranchEnds.back();
  return ExecBranch(counter, condition, end, last, cell);
}

bool ClsCode::ExecCaseBranch(int& counter, std::int16_t record, std::int16_t branch,
                             ComplexValue& cell) {
  const SelectRecord& r = program_.Selects.at(static_cast<std::size_t>(record));
  const BranchCondition& condition = r.Conditions.at(static_cast<std::size_t>(branch));
  const std::int16_t end = r.BranchEnds.at(static_cast<std::size_t>(branch));
  const std::int16_t last = r.BranchEnds.back();
  return ExecBranch(counter, condition, end, last, cell);
}

}  // namespace bromwich
