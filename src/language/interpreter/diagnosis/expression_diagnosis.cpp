/*
 * Looks for the cause of a failed expression or condition, in passes that each return the first
 * reason found or an empty one. Form checks the writing and the argument counts, Names looks up
 * each word, and Values evaluates parts again to close in on the one that fails. Values works by
 * recursion: Level cuts at one precedence, Term opens a function call or a pair of parentheses,
 * and both go back to Level for what is inside. ConditionValues feeds the operands of a condition
 * to Values. Names passes over malformed exponents, which are left to Form.
 */
#include "language/interpreter/diagnosis/expression_diagnosis.h"

#include <array>

#include "language/interpreter/analysis/kind_codes.h"
#include "language/interpreter/analysis/statement_text.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/diagnosis/name_suggestion.h"
#include "language/interpreter/evaluation/builtin_functions.h"
#include "language/interpreter/evaluation/condition_tokens.h"
#include "language/interpreter/evaluation/operand_split.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/fault.h"
#include "language/text/number_text.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

// Characters that end a word. The point is not among them, so 1.5 stays one word, but the signs
// are, so 1E-05 falls apart into "1E" and "05".
constexpr TextView kSeparators = U"+-*/^(),=<>&~!: \t";
constexpr TextView kArithmetic = U"+-*/^";

bool IsSeparator(char32_t c) { return kSeparators.find(c) != TextView::npos; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
Text Shown(ComplexValue v) { return ComplexToText(v, false); }

// Words of statements and conditions that are neither names nor values.
bool IsStructureWord(InterpreterContext& context, TextView word) {
  static constexpr std::array<TextView, 8> kWords{U"Then", U"To",  U"Step", U"And",
                                                  U"Or",   U"Not", U"Is",   U"Case"};
  for (TextView w : kWords) {
    if (EqualsIgnoreCase(w, word)) return true;
  }
  for (const auto& row : ReservedWords(context).Statements) {
    if (EqualsIgnoreCase(row.Keyword, word)) return true;
  }
  return false;
}

std::size_t SkipBlanksFrom(TextView text, std::size_t i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

DiagnosisReason Parentheses(TextView text) {
  // The running depth matters as well as the total: "A)+(B" has equal counts, yet is reported at
  // position 2, where the depth falls below zero.
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'(') ++depth;
    if (text[i] == U')' && --depth < 0) {
      return {ReasonKind::ParenthesisClosesNone, {DecimalText(static_cast<long long>(i + 1))}};
    }
  }
  if (depth == 0) return {};
  return {ReasonKind::ParenthesesNotClosed, {DecimalText(depth)}};
}

// A number such as 1E-05 that the sum level cuts at its sign, unless it stands alone (with an
// optional sign) inside one pair of parentheses.
DiagnosisReason SignedExponent(TextView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A number starts only at the beginning or after a separator, so the digit in a name such as
    // A1 is not taken for one.
    const bool starts =
        (IsDigit(text[i]) || text[i] == U'.') && (i == 0 || IsSeparator(text[i - 1]));
    if (!starts) continue;
    std::size_t e = i;
    while (e < text.size() && (IsDigit(text[e]) || text[e] == U'.')) ++e;
    // Three characters must follow the digits: the letter E, a sign and a digit. The length test
    // comes first and keeps the reads at e + 1 and e + 2 inside the text.
    if (e + 2 >= text.size() + 0 || FoldCase(text[e]) != U'e' ||
        (text[e + 1] != U'+' && text[e + 1] != U'-') || !IsDigit(text[e + 2])) {
      i = e;
      continue;
    }
    std::size_t end = e + 2;
    while (end < text.size() && IsDigit(text[end])) ++end;
    // Steps back over blanks, one optional sign and blanks again to see what stands before the
    // number. "(-1E-05)" reaches the parenthesis and is accepted; in "(2+1E-05)" the step ends at
    // the 2, so the number is reported.
    std::size_t before = i;
    while (before > 0 && IsBlank(text[before - 1])) --before;
    if (before > 0 && (text[before - 1] == U'+' || text[before - 1] == U'-')) --before;
    while (before > 0 && IsBlank(text[before - 1])) --before;
    const std::size_t after = SkipBlanksFrom(text, end);
    const bool alone =
        before > 0 && text[before - 1] == U'(' && after < text.size() && text[after] == U')';
    if (!alone) return {ReasonKind::SignedExponent, {Text(text.substr(i, end - i))}};
    i = end;
  }
  return {};
}

DiagnosisReason SignAfterOperator(TextView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kArithmetic.find(text[i]) == TextView::npos) continue;
    // Blanks between the two signs do not matter: "2*-3" and "2* -3" both report "*". In "(-3)"
    // the sign follows a parenthesis, which is no arithmetic operator, so nothing is reported.
    const std::size_t j = SkipBlanksFrom(text, i + 1);
    if (j < text.size() && (text[j] == U'+' || text[j] == U'-')) {
      return {ReasonKind::SignAfterOperator, {Text(text.substr(i, 1))}};
    }
  }
  return {};
}

// Index of the ")" that closes the "(" at `open`, or npos when the text ends before it. `open`
// must point at the "(" itself, since the depth is counted from there.
std::size_t MatchingParenthesis(TextView text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == U'(') ++depth;
    if (text[i] == U')' && --depth == 0) return i;
  }
  return TextView::npos;
}

}  // namespace

// Splits "(a,b)" into its arguments. The outer pair is recognised by the first and last characters
// alone, so the text should be one parenthesised list. "()" gives no items, and so does a list
// that cannot be split.
std::vector<Text> TopLevelArguments(TextView parenthesised) {
  Text inside = Trim(parenthesised);
  if (inside.size() >= 2 && inside.front() == U'(' && inside.back() == U')') {
    inside = Trim(TextView(inside).substr(1, inside.size() - 2));
  }
  std::vector<Text> items;
  if (inside.empty()) return items;
  Text rest = inside;
  if (!SplitList(rest, U',', items)) return {};
  // A comma at the end announces one more argument, so "(1,)" counts as two, the second empty.
  if (!inside.empty() && inside.back() == U',') items.emplace_back();
  return items;
}

ExpressionDiagnosis::ExpressionDiagnosis(ClsCode& page) : page_(page), context_(page.Context()) {}

std::vector<ExpressionDiagnosis::Token> ExpressionDiagnosis::Tokens(TextView text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsSeparator(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    // `next` looks past blanks and is 0 at the end of the text, while the last field is true only
    // for a "(" that touches the word. In "F (x)" the first is "(" and the second false; Known
    // uses both.
    const std::size_t next = SkipBlanksFrom(text, end);
    tokens.push_back({Text(text.substr(i, end - i)), i, next < text.size() ? text[next] : 0,
                      end < text.size() && text[end] == U'('});
    i = end;
  }
  return tokens;
}

int ExpressionDiagnosis::BuiltinRow(TextView name) const {
  const auto& rows = ReservedWords(context_).Functions;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (EqualsIgnoreCase(rows[r].Name, name)) return static_cast<int>(r);
  }
  return -1;
}

int ExpressionDiagnosis::MatrixRow(TextView name) const {
  const auto& rows = ReservedWords(context_).MatrixFunctions;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (EqualsIgnoreCase(rows[r].Name, name)) return static_cast<int>(r);
  }
  return -1;
}

bool ExpressionDiagnosis::IsFunctionPage(TextView name) const {
  // Page 0 is left out, so its name does not count as that of a function.
  for (std::size_t p = 1; p < context_.Pages.size(); ++p) {
    if (SameName(context_, context_.Pages[p]->PageName(), name)) return true;
  }
  return false;
}

DiagnosisReason ExpressionDiagnosis::Form(TextView text) const {
  // The list is built in full before the loop starts, so all four checks run; their order decides
  // which reason wins when several apply.
  for (DiagnosisReason why :
       {Parentheses(text),
        text.find(U"**") != TextView::npos ? DiagnosisReason(ReasonKind::DoubleStar, {})
                                           : DiagnosisReason(),
        SignedExponent(text), SignAfterOperator(text)}) {
    if (!why.empty()) return why;
  }
  const auto& tables = ReservedWords(context_);
  for (const Token& token : Tokens(text)) {
    if (token.next != U'(') continue;
    const int builtin = BuiltinRow(token.text);
    const int matrix = MatrixRow(token.text);
    // Rows from BooleanIndex on are exempt from the count, as are words that are neither built-in
    // nor matrix functions.
    if ((builtin < 0 || builtin >= tables.BooleanIndex) && matrix < 0) continue;
    // Searching from the end of the word finds its own parenthesis, because `next` has shown that
    // only blanks lie between.
    const std::size_t open = text.find(U'(', token.position + token.text.size());
    const std::size_t close = MatchingParenthesis(text, open);
    if (close == TextView::npos) continue;
    const auto& row = builtin >= 0 ? tables.Functions[static_cast<std::size_t>(builtin)]
                                   : tables.MatrixFunctions[static_cast<std::size_t>(matrix)];
    const std::size_t given = TopLevelArguments(text.substr(open, close - open + 1)).size();
    if (given != static_cast<std::size_t>(row.ArgCount)) {
      return {ReasonKind::ArgumentCount,
              {row.Name, DecimalText(row.ArgCount), DecimalText(static_cast<long long>(given)),
               Text(text.substr(token.position, close - token.position + 1))}};
    }
  }
  return {};
}

// True when the word needs no complaint; otherwise `why` is filled. The order matters: numbers are
// settled first, then reserved words, and the page's own names last.
bool ExpressionDiagnosis::Known(const Token& token, const std::vector<Text>& assigned,
                                DiagnosisReason& why) const {
  const Text& name = token.text;
  if (IsDigit(name[0]) || name[0] == U'.') {
    if (ReadComplexLiteral(name) || IsConstant(name)) return true;
    std::size_t digits = 0;
    while (digits < name.size() && (IsDigit(name[digits]) || name[digits] == U'.')) ++digits;
    // "1E", left over from a number like 1E-05, is let through here, so that it is not mistaken
    // for a product of 1 and E.
    if (digits == name.size() || FoldCase(name[digits]) == U'e') return true;  // Form's part
    // For "2x" one digit is counted, which gives the operands "2x", "2" and "x".
    why = {ReasonKind::NoImpliedProduct, {name, name.substr(0, digits), name.substr(digits)}};
    return false;
  }
  if (IsStructureWord(context_, name) || IsConstant(name)) return true;
  if (BuiltinRow(name) >= 0 || MatrixRow(name) >= 0) {
    // The "(" must touch the function name here; with a blank between them the name is reported as
    // lacking its parenthesis.
    if (token.call) return true;
    why = {ReasonKind::FunctionWithoutParenthesis, {name}};
    return false;
  }
  // Names handed in as assigned count as known even when the page has no variable for them.
  for (const Text& a : assigned) {
    if (SameName(context_, a, name)) return true;
  }
  if (IsFunctionPage(name) || page_.AzIsVariableSearch(name).Kind != VariableKind::None)
    return true;
  // Here a blank before the "(" makes no difference: the word still counts as something called.
  why = {token.next == U'(' ? ReasonKind::UnknownCallee : ReasonKind::UnknownName, {name}};
  why.suggestion = SuggestName(page_, name);
  return false;
}

bool ExpressionDiagnosis::IsConstant(TextView name) const {
  for (const auto& row : ReservedWords(context_).Constants) {
    if (EqualsIgnoreCase(row.Name, name)) return true;
  }
  return false;
}

DiagnosisReason ExpressionDiagnosis::Names(TextView text, const std::vector<Text>& assigned) const {
  DiagnosisReason why;
  for (const Token& token : Tokens(text)) {
    if (!Known(token, assigned, why)) return why;
  }
  return {};
}

// Tells whether the text may be evaluated again for diagnosis. Function pages, matrix functions
// and the random functions are refused, so looking for a cause neither runs another page nor draws
// random numbers.
bool ExpressionDiagnosis::Pure(TextView text) const {
  for (const Token& token : Tokens(text)) {
    if (IsFunctionPage(token.text) || MatrixRow(token.text) >= 0 ||
        EqualsIgnoreCase(token.text, U"Random") || EqualsIgnoreCase(token.text, U"Randomize")) {
      return false;
    }
  }
  return true;
}

bool ExpressionDiagnosis::Evaluate(TextView text, ComplexValue& value) const {
  // An impure text gives the same false as a failing one, so callers that need the difference must
  // ask Pure themselves, as Term does.
  if (Trim(text).empty() || !Pure(text)) return false;
  double re = 0, im = 0;
  ++context_.QuietMessages;
  const bool ok = page_.ACalcu(text, re, im);
  --context_.QuietMessages;
  // `value` is written on success only; after a failure it holds what it held before.
  if (ok) value = ComplexValue{re, im};
  return ok;
}

namespace {

ComplexValue Apply(char32_t op, ComplexValue a, ComplexValue b) {
  switch (op) {
    case U'+':
      return ComplexAdd(a, b);
    case U'-':
      return ComplexSub(a, b);
    case U'*':
      return ComplexMul(a, b);
    case U'/':
      return ComplexDiv(a, b);
    // Whatever is not one of the four signs above is taken as a power, so callers must pass no
    // other operator.
    default:
      return ComplexPow(a, b);
  }
}

DiagnosisReason OperatorFault(const LanguageFault& fault, TextView left, char32_t op,
                              TextView right, ComplexValue a, ComplexValue b) {
  // `left` is the whole chain so far as written and `a` its value, so a message can show both the
  // source text and the numbers that met.
  const Text written = Text(left) + op + Text(right);
  const Text values = Shown(a) + U" " + op + U" " + Shown(b);
  switch (fault.kind()) {
    case FaultKind::DivisionByZero:
      return {ReasonKind::DivisionByZero, {Text(right), written}};
    case FaultKind::Overflow:
      return {ReasonKind::Overflow, {written, values}};
    default:
      return {ReasonKind::CannotCompute, {written, values}};
  }
}

}  // namespace

DiagnosisReason ExpressionDiagnosis::Values(TextView text) const { return Level(0, Text(text)); }

// One precedence level of the evaluator (0 "+-", 1 "*/", 2 "^"), cut by the evaluator's own
// operand split; each operand that evaluates is combined as the evaluator would, and the first
// that fails is looked into.
DiagnosisReason ExpressionDiagnosis::Level(int level, Text text) const {
  text = Trim(text);
  if (text.empty()) return {};
  // A cut that fails after some operands has no cause of its own to name: those operands are
  // looked into.
  std::vector<Operand> operands;
  if (level == 0) {
    SplitSumOperands(text, operands);
  } else {
    SplitLevelOperands(text, level == 1 ? U"*/" : U"^", operands);
  }
  ComplexValue acc;
  Text accText;
  bool known = true;
  bool first = true;
  for (const Operand& cut : operands) {
    // An operand without an operator of its own is treated as added.
    const char32_t op = cut.op == 0 ? U'+' : cut.op;
    const Text operand = Trim(cut.text);
    ComplexValue value;
    if (!Evaluate(operand, value)) {
      // The failing operand is cut at the next tighter level, and below "^" it goes to Term, so
      // each step down narrows the text that can be blamed.
      DiagnosisReason inner = level < 2 ? Level(level + 1, operand) : Term(operand);
      if (!inner.empty()) return inner;
      // With one value missing the chain can no longer be computed, but the remaining operands are
      // still looked into.
      known = false;
    } else if (op == U'/' && value == ComplexValue{}) {
      // This is tested before `known`, so a zero divisor is named even when the left side has no
      // value. For "2*3/0" the operands are "0" and "2*3/0".
      return {ReasonKind::DivisionByZero, {operand, accText + U"/" + operand}};
    } else if (known) {
      try {
        // A sum starts from zero, which makes a leading minus work: "-3+5" gives 0 - 3 = -3, then
        // 2. For products and powers the first value is taken as it is, since zero times it would
        // lose it. Powers combine from the left: 2^3^2 gives 8, then 64.
        acc = first && level > 0 ? value : Apply(op, acc, value);
      } catch (const LanguageFault& fault) {
        return OperatorFault(fault, accText, op, operand, acc, value);
      }
    }
    // A leading plus is dropped from the shown text, while a leading minus is kept.
    accText = first && op == U'+' ? operand : accText + op + operand;
    first = false;
  }
  return {};
}

DiagnosisReason ExpressionDiagnosis::Term(TextView text) const {
  const Text term = Trim(text);
  Text cut = term;
  // The call leaves its argument part in `cut`, and the name is found from the difference in
  // length: "Log(0)" with "(0)" left over gives 6 - 3 = 3 letters.
  const int row = FindBuiltinFunction(context_, cut);
  if (row >= 0 && row != kBooleanFunction) {
    for (const Text& argument : TopLevelArguments(cut)) {
      ComplexValue value;
      if (!Evaluate(argument, value)) {
        // An argument that fails is the cause, not the function around it. One that was refused as
        // impure proves nothing, so no reason is given.
        return Pure(argument) ? Level(0, argument) : DiagnosisReason();
      }
    }
    return FunctionResult(term.substr(0, term.size() - cut.size()), row, cut);
  }
  Text inner = term;
  // The comparison with `term` makes sure that something was stripped; without it Level and Term
  // could call each other endlessly on the same text.
  if (!term.empty() && term[0] == U'(' && StripParentheses(inner) && inner != term) {
    return Level(0, inner);
  }
  return {};
}

DiagnosisReason ExpressionDiagnosis::FunctionResult(TextView name, int row,
                                                    TextView arguments) const {
  ComplexValue result;
  bool ok = false;
  try {
    // Calls the function once more to confirm that it fails. A fault counts as failure just like a
    // false result, and success means there is nothing to report.
    ok = CallBuiltinFunction(page_, row, arguments, result);
  } catch (const LanguageFault&) {
  }
  if (ok) return {};
  Text values;
  for (const Text& argument : TopLevelArguments(arguments)) {
    ComplexValue v;
    // If an argument has no value the call cannot be shown in numbers, so no reason is given.
    if (!Evaluate(argument, v)) return {};
    values += (values.empty() ? U"" : U", ") + Shown(v);
  }
  const Text call = Text(name) + U"(" + values + U")";
  // The first three letters decide, in either case, so longer names that begin with "Log" get the
  // same reason.
  if (EqualsIgnoreCase(name.substr(0, std::min<std::size_t>(name.size(), 3)), U"Log")) {
    return {ReasonKind::LogarithmUndefined, {call}};
  }
  return {ReasonKind::FunctionCannotBeComputed, {call, Text(name)}};
}

namespace {

// The arithmetic operands of a condition, cut by the condition reader's own cut; a group is
// looked into as a condition of its own (one without an operator is its one operand).
void ConditionOperands(const ReservedWordTable& tables, TextView text,
                       std::vector<Text>& operands) {
  std::vector<Text> tokens;
  try {
    if (!CutCondition(tables, text, 0, tokens)) return;
  } catch (const LanguageFault&) {
    return;  // nested too deep: the form check says so
  }
  // No marker is put in front here, unlike in CompileCondition, because the tokens are merely
  // sorted into operands and groups.
  for (const Text& token : tokens) {
    ConditionOperator op{};
    const ConditionTokenKind kind = ClassifyConditionToken(token, op);
    if (kind == ConditionTokenKind::Group) {
      ConditionOperands(tables, TextView(token).substr(1, token.size() - 2), operands);
    } else if (kind != ConditionTokenKind::Operator && !Trim(token).empty()) {
      operands.push_back(Trim(token));
    }
  }
}

}  // namespace

DiagnosisReason ExpressionDiagnosis::ConditionValues(TextView text) const {
  std::vector<Text> operands;
  ConditionOperands(ReservedWords(context_), text, operands);
  // Operands are tried in the order of the cut. Only their arithmetic is examined, so a condition
  // whose operands all evaluate gives no reason.
  for (const Text& operand : operands) {
    if (DiagnosisReason why = Values(operand); !why.empty()) return why;
  }
  return {};
}

}  // namespace bromwich
