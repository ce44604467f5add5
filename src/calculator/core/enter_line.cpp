/*
 * Routes one trimmed input line to the declaration or the evaluation path, then turns the result
 * into the label text, adding a diagnosed cause on failure.
 */
#include "calculator/core/enter_line.h"

#include "language/interpreter/cls_code.h"
#include "language/interpreter/diagnosis/failure_diagnosis.h"
#include "language/interpreter/execution/display_window.h"
#include "language/interpreter/execution/immediate_statement.h"
#include "language/interpreter/interpreter_context.h"

namespace bromwich {

namespace {

bool StartsWithIgnoreCase(TextView text, TextView prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

EnterOutcome EnterLine(InterpreterContext& context, TextView line) {
  ClsCode& page = context.ImmediatePage();
  page.DisPlayForm().SetLabel5Visible(false);
  const Text t = Trim(line);
  EnterOutcome outcome;
  // The blank belongs to the prefix: "dim x" is a declaration, while "Dimx" is evaluated, and so
  // is a bare "Dim ", since trimming has removed its blank.
  if (StartsWithIgnoreCase(t, U"global ") || StartsWithIgnoreCase(t, U"Dim ")) {
    double re = 0.0, im = 0.0;
    outcome.ok = page.AImidateStatement(t, re, im);
    outcome.value = ComplexValue{re, im};
  } else {
    outcome.ok = EvalImmediateLine(context, t, outcome.value);
  }
  outcome.label = outcome.ok ? ComplexToText(outcome.value, context.SingleDisplay) : Text(U"Error");
  if (!outcome.ok) outcome.reason = DiagnoseInputLine(page, t);
  return outcome;
}

}  // namespace bromwich
