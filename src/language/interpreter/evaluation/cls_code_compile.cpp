// The analysed records compiled once the page's analysis is done: every condition and expression
// that a handler evaluates, and their evaluation (from the text when a reference evaluation is
// installed on the context).

#include "language/interpreter/analysis/statement_kind.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/evaluation/compiled_condition.h"
#include "language/interpreter/evaluation/held_expression.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich {

namespace {

// What a Return line evaluates: its text from the eighth character, leading blanks removed (the
// seven characters of "Return " are skipped whatever they are).
TextView ReturnExpression(const Text& line) {
  return line.size() > 7 ? TrimmedLeftView(TextView(line).substr(7)) : TextView();
}

}  // namespace

void ClsCode::CompileRecords() {
  if (!context_->TablesBuilt) return;
  const auto expression = [this](TextView text, ExpressionForm& form) {
    form = std::make_shared<const HeldExpression>(*context_, text);
  };
  const auto condition = [this](const Text& text, ConditionForm& form) {
    form = CompileCondition(*context_, text);
  };
  program_.AssignmentForms.resize(assignmentCodes_.size());
  for (std::size_t k = 0; k < assignmentCodes_.size(); ++k) {
    expression(assignmentCodes_[k].Expression, program_.AssignmentForms[k]);
  }
  for (CodeLine& line : lines_) {
    if (line.Kind == StatementKind::Return) expression(ReturnExpression(line.Text), line.Compiled);
    if (line.Kind == StatementKind::BareCall) expression(line.Text, line.Compiled);
  }
  for (ForRecord& record : program_.Fors) {
    expression(record.StartText, record.StartCompiled);
    expression(record.EndText, record.EndCompiled);
    expression(record.StepText, record.StepCompiled);
  }
  for (DoRecord& record : program_.Dos) {
    if (record.TopTest != LoopTest::None) condition(record.TopCondition, record.TopCompiled);
    if (record.BottomTest != LoopTest::None) {
      condition(record.BottomCondition, record.BottomCompiled);
    }
  }
  const auto branches = [&condition](std::vector<BranchCondition>& conditions) {
    for (BranchCondition& branch : conditions) {
      if (branch.Test == BranchTest::Condition) condition(branch.Condition, branch.Compiled);
    }
  };
  for (IfRecord& record : program_.Ifs) branches(record.Conditions);
  for (SelectRecord& record : program_.Selects) branches(record.Conditions);
}

bool ClsCode::EvaluateHeld(TextView text, const ExpressionForm& form, ComplexValue& value) {
  if (form && !context_->Reference) return RunCompiled(form->Expression(), value);
  return EvaluateSum(text, value);
}

bool ClsCode::EvaluateRecordCondition(TextView text, const ConditionForm& form, bool& truth) {
  if (form && !context_->Reference) return EvaluateCondition(*form, truth);
  return EvaluateCondition(text, truth);
}

bool ClsCode::EvaluateReturn(const CodeLine& line, ComplexValue& value) {
  // The text is cut only when it is read.
  if (line.Compiled && !context_->Reference) {
    return RunCompiled(line.Compiled->Expression(), value);
  }
  return EvaluateSum(ReturnExpression(line.Text), value);
}

}  // namespace bromwich
