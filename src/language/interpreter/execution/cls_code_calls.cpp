// Calls of Function pages: argument descriptors, binding them to the callee's parameters and
// running the callee.

#include <cmath>

#include "language/interpreter/analysis/analysis_limits.h"
#include "language/interpreter/analysis/statement_text.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/evaluation/nesting_guard.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/number_text.h"
#include "language/text/subscript.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

// True when text is a name followed by one parenthesised group that closes at its very end
// ("A(5,5)", not "A(1)+1"), or a plain name without parentheses.
bool IsNameWithSubscripts(const Text& text) {
  const std::size_t open = text.find(U'(');
  if (open == Text::npos) return true;
  int depth = 0;
  for (std::size_t k = open; k < text.size(); ++k) {
    if (text[k] == U'(') ++depth;
    // The first group to close decides. In "A(5,5)" it closes at index 5 and 5 + 1 equals the
    // length 6; in "A(1)+1" it closes at index 3 and 4 is not 6. The text is expected without
    // leading blanks, since k counts from its start.
    if (text[k] == U')' && --depth == 0) return k + 1 == Trim(text).size();
  }
  return false;
}

// The const is cast away because a callee may later store through the binding. Owner is a borrowed
// pointer, so the page must outlive the descriptor.
void CopyMemoryShape(const ClsCode& owner, std::int16_t k, ArgumentBinding& descriptor) {
  descriptor.Owner = const_cast<ClsCode*>(&owner);
  descriptor.MemoryIndex = k;
  descriptor.Type = owner.MemoryTyp(k);
  descriptor.NI = owner.MemoryNI(k);
  descriptor.NJ = owner.MemoryNJ(k);
  descriptor.SourceLn = owner.MemoryLn(k);
}

}  // namespace

// Classifies an argument without evaluating it, so the descriptor can be made ahead of the call;
// subscripts and expressions are kept as text for BindArgument. A name is looked for among the
// page's own memories, then its parameters, then the globals, so a nearer name hides a farther
// one. What matches none of these is taken as a literal, a constant or, failing both, an
// expression.
ArgumentBinding ClsCode::AnalyseArgument(const Text& text) const {
  ArgumentBinding descriptor;
  const Text whole = Trim(text);
  Text rest = whole;
  Text name;
  std::vector<Text> subscripts;
  const bool named = ParseNameArgs(rest, false, name, subscripts) && subscripts.size() <= 2 &&
                     IsNameWithSubscripts(whole);
  if (named) {
    descriptor.SourceText = name;
    descriptor.ElementSubscripts = static_cast<std::int16_t>(subscripts.size());
    descriptor.SubscriptText1 = subscripts.size() > 0 ? subscripts[0] : Text();
    descriptor.SubscriptText2 = subscripts.size() > 1 ? subscripts[1] : Text();
    const std::int16_t own = FindMemory(name);
    if (own >= 0) {
      descriptor.Kind = BindingKind::Memory;
      CopyMemoryShape(*this, own, descriptor);
      return descriptor;
    }
    // Globals are the immediate page's memories, so on that page the search above has already
    // covered them.
    if (!IsImmediatePage()) {
      const std::int16_t parameter = FindBinding(name);
      if (parameter >= 0) {
        descriptor.Kind = BindingKind::Parameter;
        // An index into this page's parameters, not into its memories as for the other named
        // kinds.
        descriptor.MemoryIndex = parameter;
        return descriptor;
      }
      const ClsCode& globals = context_->ImmediatePage();
      const std::int16_t global = globals.FindMemory(name);
      if (global >= 0) {
        descriptor.Kind = BindingKind::Global;
        CopyMemoryShape(globals, global, descriptor);
        return descriptor;
      }
    }
  }
  // An unknown name has already filled in some fields, so the descriptor starts afresh. A
  // subscript count of −1 marks an argument that refers to no memory, as opposed to 0 for a name
  // without subscripts.
  descriptor = ArgumentBinding{};
  descriptor.SourceText = Text(U"0");
  descriptor.ElementSubscripts = -1;
  if (auto literal = ReadComplexLiteral(whole)) {
    descriptor.Kind = BindingKind::Value;
    descriptor.Value = *literal;
  } else if (auto constant = LookupConstant(*context_, whole)) {
    descriptor.Kind = BindingKind::Value;
    descriptor.Value = *constant;
  } else {
    descriptor.Kind = BindingKind::Expression;
    descriptor.ExpressionText = whole;
  }
  return descriptor;
}

// Evaluates a subscript on the calling page and accepts 0 to bound inclusive, bound being the
// highest index. The value is returned unrounded. Messages add 1 because CurrentLine counts from
// 0.
bool ClsCode::EvaluateArgumentSubscript(const Text& text, std::int16_t bound, double& value) {
  ComplexValue v;
  if (!EvaluateSum(text, v)) {
    ReportError(DecimalText(program_.CurrentLine + 1) + U"行目：引数添字式 " + text +
                U" 実行エラー");
    return false;
  }
  // Written as a negated comparison so that NaN, for which every ordering test is false, is
  // refused too.
  if (!(v.re <= bound) || v.re < 0.0) {
    ReportError(DecimalText(program_.CurrentLine + 1) + U"行目：引数添字値 " + text + U" 範囲外");
    return false;
  }
  value = v.re;
  return true;
}

// Passes a value with no owner, so what the callee assigns to this parameter does not reach the
// caller. An expression is evaluated here on the calling page, before the callee runs.
bool ClsCode::BindArgumentValue(ClsCode& callee, std::int16_t position,
                                const ArgumentBinding& descriptor) {
  ArgumentBinding binding;
  binding.SourceText = U"0";
  binding.Kind = BindingKind::Value;
  binding.ElementSubscripts = -1;
  binding.Value = descriptor.Value;
  if (descriptor.Kind == BindingKind::Expression &&
      !EvaluateSum(descriptor.ExpressionText, binding.Value)) {
    ReportError(DecimalText(program_.CurrentLine + 1) + U"行目：引数式 " +
                descriptor.ExpressionText + U" 実行エラー");
    return false;
  }
  callee.ACopyToArgment(position, binding);
  return true;
}

// Turns a descriptor into the callee's parameter. Memories are bound by reference through Owner,
// so a store by the callee changes the caller's or the global variable itself.
bool ClsCode::BindArgument(ClsCode& callee, int j, const ArgumentBinding& descriptor) {
  const auto position = static_cast<std::int16_t>(j);
  switch (descriptor.Kind) {
    case BindingKind::Value:
    case BindingKind::Expression:
      return BindArgumentValue(callee, position, descriptor);
    case BindingKind::Parameter:
      // Hands on this page's own binding, so through a chain of calls the parameter still refers
      // to the memory first passed, not to an intermediate copy.
      callee.ACopyToArgment(position,
                            arguments_.at(static_cast<std::size_t>(descriptor.MemoryIndex)));
      return true;
    case BindingKind::Memory:
    case BindingKind::Global:
      break;
  }
  ClsCode& owner = descriptor.Kind == BindingKind::Global ? context_->ImmediatePage() : *this;
  ArgumentBinding binding = descriptor;
  // The shape is read again at the call, so the subscripts are checked against the memory's
  // present size and not the one seen at analysis.
  CopyMemoryShape(owner, descriptor.MemoryIndex, binding);
  binding.Owner = &owner;
  std::int16_t element = 0;
  if (descriptor.ElementSubscripts >= 1) {
    double s1 = 0.0, s2 = 0.0;
    if (!EvaluateArgumentSubscript(descriptor.SubscriptText1, binding.NI, s1)) return false;
    if (descriptor.ElementSubscripts == 2 &&
        !EvaluateArgumentSubscript(descriptor.SubscriptText2, binding.NJ, s2)) {
      return false;
    }
    // The first index runs fastest, unlike in MatrixResultBuffer: with NI = 2, A(1,2) lies at 1 +
    // 2·3 = 7. For a vector s2 is 0 and the position is s1.
    element = RoundToInt16(s1 + s2 * (static_cast<double>(binding.NI) + 1.0));
  }
  binding.ElementPosition = element;
  // Read by position, with zero subscripts. A copy is passed because the parameter is a reference,
  // while the binding must keep the element.
  std::int16_t at = element;
  owner.AVariableValueDirectGet(descriptor.MemoryIndex, 0, 0, at, binding.Value);
  callee.ACopyToArgment(position, binding);
  return true;
}

// Runs a call whose arguments were analysed beforehand. The count is compared again with the
// callee's present parameters, and all arguments are bound before the callee starts; the first
// that fails cancels the call. The callee writes its result straight into cell.
bool ClsCode::ExecCall(const CallRecord& record, ComplexValue& cell) {
  ClsCode& callee = *record.Page;
  if (callee.NumofArg() != record.ArgumentCount) return false;
  for (int j = 0; j < record.ArgumentCount; ++j) {
    if (!BindArgument(callee, j, record.Arguments.at(static_cast<std::size_t>(j)))) return false;
  }
  bool ok = false;
  callee.APc02CodeExecute(cell.re, cell.im, ok);
  return ok;
}

// The same call from argument texts, which are analysed anew each time. Unlike ExecCall, it passes
// the result through locals, so value is unchanged when the callee fails.
bool ClsCode::CallWithArgumentTexts(ClsCode& callee, const std::vector<Text>& arguments,
                                    ComplexValue& value) {
  // Every parameter needs an argument: a parameter left unbound would refer to nothing.
  if (static_cast<int>(arguments.size()) != callee.NumofArg()) return false;
  // Runaway recursion through expressions ends the run in order, before the evaluation's own
  // bound would fail every enclosing line one by one.
  if (context_->EvaluationDepth >= kMaxEvaluationDepth - kCallDepthMargin) {
    AbortRun(U"関数呼び出しの入れ子が深すぎます");
  }
  for (std::size_t j = 0; j < arguments.size(); ++j) {
    if (!BindArgument(callee, static_cast<int>(j), AnalyseArgument(arguments[j]))) return false;
  }
  bool ok = false;
  double re = 0.0, im = 0.0;
  callee.APc02CodeExecute(re, im, ok);
  if (ok) value = ComplexValue{re, im};
  return ok;
}

}  // namespace bromwich
