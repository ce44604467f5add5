#pragma once
// One page of calculation program: Main, a Function, or the immediate page "Imidate". A page owns
// its program lines, its memories (variables), the argument bindings of a Function, the
// analysed-program tables and its return value, and evaluates expressions, conditions and
// assignments against its names.

#include <cstdint>
#include <vector>

#include "language/interpreter/analysis/assignment_code.h"
#include "language/interpreter/analysis/code_line.h"
#include "language/interpreter/analysis/destination.h"
#include "language/interpreter/analysis/kind_codes.h"
#include "language/interpreter/analysis/page_program.h"
#include "language/interpreter/evaluation/matrix_result_buffer.h"
#include "language/interpreter/memory/argument_binding.h"
#include "language/interpreter/memory/memory_name_index.h"
#include "language/interpreter/memory/memory_record.h"
#include "language/interpreter/memory/variable_location.h"
#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

class CompiledCondition;
struct CompiledConditionToken;
struct ConditionReduction;
class CompiledExpression;
struct CompiledStep;
class DisplayWindow;
class InterpreterContext;

// What AzIsVariableSearch found for a name.
struct VariableSearchResult {
  ClsCode* Owner = nullptr;       // the page holding the memory (all kinds but Value, None)
  std::int16_t MemoryIndex = -1;  // the memory's position in Owner
  MemoryType Type = MemoryType::Scalar;
  std::int16_t NI = 0;
  std::int16_t NJ = 0;
  std::int16_t ElementPosition = -1;  // kinds Value, Element, Whole: the binding's position
  ComplexValue Value;                 // element 0, or the binding's Value
  VariableKind Kind = VariableKind::None;
};

// AImidateGetMemoryInformation's answer, for the memory browser.
struct MemoryInformation {
  Text Name;
  MemoryType Type = MemoryType::Scalar;
  std::int16_t NI = 0;
  std::int16_t NJ = 0;
  ComplexValue Value;  // element 0
};

class ClsCode {
 public:
  explicit ClsCode(InterpreterContext& context);
  ~ClsCode();
  ClsCode(const ClsCode&) = delete;
  ClsCode& operator=(const ClsCode&) = delete;

  InterpreterContext& Context() const { return *context_; }

  // ---- Identity -------------------------------------------------------------------------------

  const Text& PageName() const { return pageName_; }
  // "Imidate" (ignoring case) on the immediate page: PageIndex −1, generator re-seeded. A
  // program page of that name keeps its index.
  void SetPageName(const Text& name);

  bool Analized() const { return analized_; }
  // Clearing it on the immediate page clears it on every program page as well.
  void SetAnalized(bool analized);

  // The page's display window; the context's when none was set.
  DisplayWindow& DisPlayForm() const;
  void SetDisPlayForm(DisplayWindow* window) { display_ = window; }

  std::int16_t PageIndex() const { return pageIndex_; }
  void SetPageIndex(std::int16_t index);

  // True for the context's immediate page.
  bool IsImmediatePage() const;

  ComplexValue ReturnValue() const { return returnValue_; }
  void SetReturnValue(ComplexValue value) { returnValue_ = value; }

  // ---- Program lines --------------------------------------------------------------------------

  std::int16_t LineNum() const { return static_cast<std::int16_t>(lines_.size()); }
  // Text of line index (empty past the end); its SourceIndex into *sourceIndex when given.
  Text Code(int index, std::int16_t* sourceIndex = nullptr) const;
  // Replaces line index, or appends a line (kind 0, record and branch −999) when index is outside
  // 0 .. LineNum − 1. Clears Analized.
  void SetCode(int index, std::int16_t sourceIndex, Text text);
  const std::vector<CodeLine>& Lines() const { return lines_; }
  CodeLine& Line(int index) { return lines_.at(static_cast<std::size_t>(index)); }

  // ---- Memory store ---------------------------------------------------------------------------

  std::int16_t NumofMemory() const { return static_cast<std::int16_t>(memories_.size()); }
  std::int16_t NumofArg() const { return static_cast<std::int16_t>(arguments_.size()); }
  const std::vector<MemoryRecord>& Memories() const { return memories_; }
  // Changing the parameters through it counts as a change of the names (NamesChanged).
  std::vector<ArgumentBinding>& Arguments();
  const std::vector<ArgumentBinding>& Arguments() const { return arguments_; }

  // Discards every memory, binding and analysed-program table; clears Analized.
  void AEraseMemorys();
  // Removes memory k (later memories move down one place); clears Analized.
  void AEraseMemory(std::int16_t k);

  // Appends a memory of zeros; its position is the old NumofMemory. Throws Overflow16 past
  // 32767 memories, 32768 elements or the elements left of kMemoryElementBudget.
  std::int16_t CreateMemory(const Text& name, MemoryType type, std::int16_t ni, std::int16_t nj);

  // Declares memories ("A(10,10)", "x"): whole-number bounds (halves to even); a repeated
  // identical declaration is harmless. Stops at the first failure; earlier declarations stay.
  bool AStateMentDimension(const std::vector<Text>& texts);

  // The position of the page's own memory or parameter binding of that name (compared by
  // CaseSensitiveNames); −1 when there is none.
  std::int16_t FindMemory(TextView name) const;
  std::int16_t FindBinding(TextView name) const;

  // What a name stands for: own memories, then (program pages) parameters and globals, then
  // (immediate page, after an analysis) the Main page's memories.
  VariableSearchResult AzIsVariableSearch(TextView name) const;
  // AzIsVariableSearch in two steps: where the name is found, then what is found there now.
  VariableLocation LocateVariable(TextView name) const;
  static VariableSearchResult DescribeVariable(const VariableLocation& location);

  // Read or write one element of memory k. position −1 is computed as i + (NI + 1)·j (a 16-bit
  // overflow throws Overflow16) and handed back. Only the position is tested against 0 .. Ln.
  bool AVariableValueDirectGet(std::int16_t k, std::int16_t i, std::int16_t j,
                               std::int16_t& position, ComplexValue& value) const;
  bool AzVariableValueDirectSet(std::int16_t k, std::int16_t i, std::int16_t j,
                                std::int16_t& position, ComplexValue value);
  // AzVariableValueDirectSet at position 0: element 0 of memory k (a scalar's value).
  bool SetElementZero(std::int16_t k, ComplexValue value) {
    if (k < 0 || static_cast<std::size_t>(k) >= memories_.size()) return false;
    MemoryRecord& memory = memories_[static_cast<std::size_t>(k)];
    if (memory.Ln < 0) return false;
    memory.Values[0] = value;
    return true;
  }

  // For the memory browser.
  MemoryInformation AImidateGetMemoryInformation(std::int16_t k) const;
  std::int16_t MemoryLn(std::int16_t k) const;
  Text MemoryName(std::int16_t k) const;
  MemoryType MemoryTyp(std::int16_t k) const;
  std::int16_t MemoryNI(std::int16_t k) const;
  std::int16_t MemoryNJ(std::int16_t k) const;

  // Overwrites binding `position` with every field of `from` except Name and ExpressionText.
  void ACopyToArgment(std::int16_t position, const ArgumentBinding& from);

  // IsReservedName; a reserved name also shows "<name> is Reserved Word" in Label5.
  bool CheckReservedName(TextView name);
  // Writes the value into PGLb and lets pending events run.
  void ShowPageProgress(std::int16_t value);
  // Hands a message to the display window's message pane (not while QuietMessages is set).
  void ReportError(const Text& text);

  // ---- Expressions and conditions -------------------------------------------------------------

  // Evaluates an expression with every run-time fault turned into failure; re and im are written
  // only on success.
  bool ACalcu(TextView text, double& re, double& im);
  // Subscript k (0 or 1) of a variable read, evaluated when the variable's Type asks for it.
  class SubscriptSource {
   public:
    virtual ~SubscriptSource() = default;
    virtual bool Evaluate(int k, ComplexValue& value) = 0;
  };
  // The whole-expression entry used by statements: "+"/"-" level over the text as written.
  // Faults other than those of an operator propagate to the caller's guard.
  bool EvaluateSum(TextView text, ComplexValue& value);
  // A condition (If, Do, Case, Boolean()), compiled: the text is cut at the operator forms and
  // reduced on stacks of its own, so that a condition reduced meanwhile (a Boolean() term, a
  // Function page that runs this page again) leaves them alone. Any fault during the reduction
  // is a failure.
  bool EvaluateCondition(TextView text, bool& truth);
  // The same condition compiled (CompileCondition): the same steps, the same outcome.
  bool EvaluateCondition(const CompiledCondition& condition, bool& truth);
  // A variable read once its name was found (AzIsVariableSearch): the subscripts are evaluated
  // when the variable's Type asks for them.
  bool ReadFoundVariable(const VariableSearchResult& found, SubscriptSource& subscripts,
                         ComplexValue& value);

  // ---- Assignments and immediate statements ---------------------------------------------------

  std::vector<AssignmentCode>& AssignmentCodes() { return assignmentCodes_; }
  const std::vector<AssignmentCode>& AssignmentCodes() const { return assignmentCodes_; }
  // The array the last matrix function evaluated on this page left behind.
  MatrixResultBuffer& MatrixResult() { return matrixResult_; }

  // Executes an analysed assignment on this page; any run-time fault is a failure. value is the
  // stored value (for a whole-array copy: the expression's value).
  bool ExecuteAssignment(const AssignmentCode& code, ComplexValue& value);
  // The calculator's "destination = expression" into this page's own memories; a new name
  // becomes a scalar (which stays even when the assignment then fails).
  bool ACalcuWithMemoryStore(TextView expression, TextView destination, double& re, double& im);
  // An input line: "Dim …"/"Global …" without "=", or "destination = expression".
  bool AImidateStatement(TextView line, double& re, double& im);

  // ---- Program analysis and execution ---------------------------------------------------------
  // First pass, statement analysis, control structures, executor and calls live in
  // language/programs: their members and record tables (call, For, Do, If, Select records, the
  // structure stacks, the current line, the work storage of the matrix functions) go here.
  // ClearAnalysedTables (language/programs/analysed_tables.cpp) empties every analysed-program
  // table for AEraseMemorys.
  void ClearAnalysedTables();

  // Analyses every line of the page into kinds and records; the first failing line shows its
  // message. Sets Analized on success.
  bool APc01CodeAnalize();
  // True when the page's last line closes it (End, EndFunction, End Function).
  bool APc01BotomLine();
  // Reads line 0 as a Function header from its ninth character: the page name and one
  // parameter per list item.
  bool APc03DefineFunction();
  // Runs the page (analysing it first when needed); re and im receive its return value. A fault
  // ends the run with "実行時異常終了" and its description.
  void APc02CodeExecute(double& re, double& im, bool& ok);
  // Binds the argument texts written at a call on this page to the callee's parameters in order
  // and runs the callee; value is its return value. The counts must agree.
  bool CallWithArgumentTexts(ClsCode& callee, const std::vector<Text>& arguments,
                             ComplexValue& value);
  // The descriptor of one argument text as written at a call on this page.
  ArgumentBinding AnalyseArgument(const Text& text) const;
  // Records, stacks, detail text and current line of the analysed program.
  const PageProgram& Program() const { return program_; }

  // ---- End of program analysis and execution --------------------------------------------------

 private:
  // Returns the elements of all memories of this page to the shared budget.
  void ReleaseMemoryElements();
  // Node `node` of a compiled expression (cls_code_compiled.cpp): the same steps as the
  // evaluation from the text, with what depends only on the text worked out beforehand.
  bool EvaluateCompiled(const CompiledExpression& expression, int node, ComplexValue& value);
  // The whole compiled expression through its flat steps, on a stack of StackDepth values.
  bool RunCompiled(const CompiledExpression& expression, ComplexValue& value);
  // RunCompiled through the loop over the steps.
  bool RunSteps(const CompiledExpression& expression, ComplexValue& value);
  // RunCompiled through the steps without guards (CompiledExpression::Guardless), when the
  // expression RunsGuardless.
  bool RunGuardless(const CompiledExpression& expression, ComplexValue& value);
  bool TakeGuardless(const CompiledExpression& expression, long base, ComplexValue& value);
  // A Single or Binary condition whose operands run guardless, reduced with its guard's bounds
  // checked once: false (nothing done) when it is no such condition or a bound could be reached.
  bool ReduceGuardless(const CompiledCondition& condition, bool& ok, bool& truth);
  // The steps of a condition (CompiledCondition::Steps) on `reduction`, through the same loop.
  bool RunConditionSteps(const CompiledExpression& steps, ConditionReduction& reduction);
  template <bool kReduces>
  bool StepLoop(const CompiledExpression& expression, ComplexValue& value,
                ConditionReduction* reduction);
  // A condition's Group step: pushes the group's value and truth on `reduction`.
  bool ReduceGroup(const CompiledConditionToken& group, ConditionReduction& reduction);
  // The reduction of a condition whose text holds the marker (CompiledCondition::Steps null).
  struct CompiledConditionStacks;
  bool ReduceCompiled(CompiledConditionStacks& stacks, bool& truth);
  static const ComplexValue* SettledScalar(const CompiledExpression& expression,
                                           const CompiledStep& step);
  // The element 0 of the scalar memory that node `index` reads when settled (null for others).
  static const ComplexValue* SettledScalarOf(const CompiledExpression& expression, int index);
  bool EvaluateCompiledTerm(const CompiledExpression& expression, int node, ComplexValue& value);
  // EvaluateCompiled, with the operands that need no steps of their own taken in place.
  // With `settled` names (see CompiledExpression::Settled) the lookups are skipped; when the
  // operand ran code, `settled` then tells whether they still hold.
  bool EvaluateOperand(const CompiledExpression& expression, int node, ComplexValue& value,
                       bool& settled);
  bool CallPageWithArguments(ClsCode& callee, const std::vector<Text>& arguments,
                             ComplexValue& value);
  VariableLocation LocateOwnAndBindings(TextView name) const;
  bool StoreAtSubscripts(ClsCode& target, std::int16_t k, const AssignmentCode& code,
                         ComplexValue value);
  bool CopyMatrixResult(ClsCode& target, std::int16_t k);

  // ---- Program analysis and execution: private members ----------------------------------------
  bool AnalyseStatement(int& i);
  bool DispatchStatement(int& i);
  void ReportAnalysisFailure(const Text& message);
  void ListLine(int i);
  void AppendToListLine(int i, int n);
  // Stores the line's record (and branch) number and appends it to the line's listing entry.
  void SetLineRecord(int i, std::int16_t record);
  void SetLineBranch(int i, std::int16_t branch);
  bool AnalyseDeclaration(const Text& text, bool isGlobal);
  bool AnalyseAssignment(int i);
  bool FindAssignmentTarget(const Destination& destination, AssignmentCode& code);
  std::int16_t AppendAssignment(AssignmentCode code);
  bool AnalyseCall(int i, const Text& text);
  bool AnalyseBareCall(int i);
  int ScanToNextPart(int& i, const Text& missing, Text& rest);
  bool AnalyseFor(int& i, const Text& text);
  bool AnalyseDo(int& i, const Text& text);
  bool AnalyseIf(int& i, const Text& text);
  bool AnalyseSelect(int& i, const Text& text);
  void OpenBranch(int i, std::int16_t kind, std::int16_t index, std::vector<std::int16_t>& ends,
                  std::vector<BranchCondition>& conditions, std::int16_t& count,
                  const BranchCondition& condition);
  void CloseStructure(int i, std::int16_t kind, std::int16_t index, std::vector<std::int16_t>& ends,
                      std::int16_t count, RecordStack& stack);

  // The lines and records stay as analysed while the page runs (nothing analyses a running
  // page), so a line is run from its record in place.
  enum class LineOutcome { Next, Finished, Failed, FailedQuietly };
  bool ExecuteRange(int& counter, int first, int last, ComplexValue& cell);
  LineOutcome ExecuteLine(int& counter, std::size_t lineCount, ComplexValue& cell);
  void ShowCurrentLine(DisplayWindow& window, int i);
  void ReportRunFault(const Text& description, bool endsTheRun);
  [[noreturn]] void AbortRun(const Text& description);
  bool ExecCall(const CallRecord& record, ComplexValue& cell);
  bool BindArgument(ClsCode& callee, int j, const ArgumentBinding& descriptor);
  bool StoreInMemory(ClsCode& target, std::int16_t k, const AssignmentCode& code,
                     ComplexValue value);
  bool StoreInParameter(ArgumentBinding& binding, const AssignmentCode& code, ComplexValue value);
  bool BindArgumentValue(ClsCode& callee, std::int16_t position, const ArgumentBinding& descriptor);
  bool EvaluateArgumentSubscript(const Text& text, std::int16_t bound, double& value);
  bool ExecFor(int& counter, std::int16_t index);
  bool ExecNext(int& counter, std::int16_t index);
  bool ExecExitLoop(int& counter, std::int16_t kind, std::int16_t index);
  bool ExecDo(int& counter, std::int16_t index);
  bool ExecLoop(int& counter, std::int16_t index);
  bool ExecIfBranch(int& counter, std::int16_t record, std::int16_t branch, ComplexValue& cell);
  bool ExecCaseBranch(int& counter, std::int16_t record, std::int16_t branch, ComplexValue& cell);
  // Compiles the expressions and conditions of the analysed lines and records.
  void CompileRecords();
  // A record's expression or condition: its compiled form (the text for a reference evaluation).
  bool EvaluateHeld(TextView text, const ExpressionForm& form, ComplexValue& value);
  bool EvaluateRecordCondition(TextView text, const ConditionForm& form, bool& truth);
  bool EvaluateReturn(const CodeLine& line, ComplexValue& value);
  // The compiled right-hand side of assignment record `record` (empty when there is none).
  const ExpressionForm& AssignmentForm(std::int16_t record) const;
  // ExecuteAssignment with the right-hand side's compiled form.
  bool ExecuteAssignment(const AssignmentCode& code, const ExpressionForm& form,
                         ComplexValue& value);
  // The assignment line of record `record`.
  bool ExecuteAssignmentLine(std::int16_t record);
  // Stores an evaluated right-hand side where the assignment puts it; any fault is a failure.
  bool StoreEvaluated(const AssignmentCode& code, ComplexValue result);
  // `condition` is read before the branch runs (which may change the records), not after.
  bool ExecBranch(int& counter, const BranchCondition& condition, std::int16_t branchEnd,
                  std::int16_t lastEnd, ComplexValue& cell);

  PageProgram program_;
  // ---- End of program analysis and execution: private members ---------------------------------

  InterpreterContext* context_;
  // Fields in the order of the page record.
  DisplayWindow* display_ = nullptr;
  Text pageName_;
  ComplexValue returnValue_;
  std::int16_t pageIndex_ = 0;
  bool analized_ = false;
  std::vector<CodeLine> lines_;                  // LineNum = size
  std::vector<MemoryRecord> memories_;           // NumofMemory = size
  mutable MemoryNameIndex memoryNames_;          // hashed names of memories_
  std::vector<ArgumentBinding> arguments_;       // NumofArg = size
  std::vector<AssignmentCode> assignmentCodes_;  // assignment records
  MatrixResultBuffer matrixResult_;
};

}  // namespace bromwich
