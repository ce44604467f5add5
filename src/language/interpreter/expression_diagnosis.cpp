/*
 * Looks for the reason an expression failed and returns it as a sentence, or an empty text when it
 * finds none. Form judges the written shape and the argument counts, Names checks each word
 * against the reserved words, the pages and the variables, and Values evaluates operands again
 * until it meets the one that fails. Values works by recursion: Level cuts a text at the operators
 * of one precedence, Term opens a function call or a parenthesised group, and both return to Level
 * 0 for the text inside. Evaluate guards this path by refusing text that Pure rejects.
 */
#include "language/interpreter/expression_diagnosis.h"

#include <array>

#include "language/interpreter/builtin_functions.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/kind_codes.h"
#include "language/interpreter/name_suggestion.h"
#include "language/interpreter/reserved_words.h"
#include "language/interpreter/statement_text.h"
#include "language/text/fault.h"
#include "language/text/number_text.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

// The point is absent, so 1.5 stays one word, while the signs are present, so 1E-05 falls apart
// into 1E and 05; Known has to accept such halves.
constexpr TextView kSeparators = U"+-*/^(),=<>&~!: \t";
constexpr TextView kArithmetic = U"+-*/^";

bool IsSeparator(char32_t c) { return kSeparators.find(c) != TextView::npos; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
Text Quoted(TextView t) {
  Text quoted(1, U'\'');
  quoted += t;
  quoted += U'\'';
  return quoted;
}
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

// Gives text.size() when nothing but blanks is left, so callers compare the result with the size
// before they read there.
std::size_t SkipBlanksFrom(TextView text, std::size_t i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

// A negative depth is reported at once, because a later '(' could bring the sum back to 0: in
// "a)+(b" the depth is -1 at index 1, reported as character 2.
Text Parentheses(TextView text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'(') ++depth;
    if (text[i] == U')' && --depth < 0) {
      return U"unbalanced parentheses: the ')' at character " +
             DecimalText(static_cast<long long>(i + 1)) + U" closes no '('";
    }
  }
  if (depth == 0) return {};
  return U"unbalanced parentheses: " + DecimalText(depth) + U" '(' not closed";
}

// A number such as 1E-05 that the sum level cuts at its sign, unless it stands alone (with an
// optional sign) inside one pair of parentheses.
Text SignedExponent(TextView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A number begins only at the start or after a separator, so the 1 in a name such as x1E-5 is
    // not taken for one.
    const bool starts =
        (IsDigit(text[i]) || text[i] == U'.') && (i == 0 || IsSeparator(text[i - 1]));
    if (!starts) continue;
    std::size_t e = i;
    while (e < text.size() && (IsDigit(text[e]) || text[e] == U'.')) ++e;
    // The size test comes first because the sign at e + 1 and the digit at e + 2 are read after
    // it.
    if (e + 2 >= text.size() + 0 || FoldCase(text[e]) != U'e' ||
        (text[e + 1] != U'+' && text[e + 1] != U'-') || !IsDigit(text[e + 2])) {
      i = e;
      continue;
    }
    std::size_t end = e + 2;
    while (end < text.size() && IsDigit(text[end])) ++end;
    // Steps back over blanks, one sign and blanks again to find the '('. In "( -1E-05 )" this
    // reaches the parenthesis and the number is accepted; in "(1E-05+3)" the character after the
    // number is '+', so it is reported.
    std::size_t before = i;
    while (before > 0 && IsBlank(text[before - 1])) --before;
    if (before > 0 && (text[before - 1] == U'+' || text[before - 1] == U'-')) --before;
    while (before > 0 && IsBlank(text[before - 1])) --before;
    const std::size_t after = SkipBlanksFrom(text, end);
    const bool alone =
        before > 0 && text[before - 1] == U'(' && after < text.size() && text[after] == U')';
    if (!alone) {
      const Text number(text.substr(i, end - i));
      return U"the number " + number +
             U" is cut at its sign (\"+\" and \"-\" separate terms): write (" + number + U")";
    }
    i = end;
  }
  return {};
}

// In "2*-3" the '*' at index 1 is followed by '-', which is reported; in "2*(-3)" the next
// character is '('. A sign at the very start passes, since the search begins behind an operator.
// Blanks between the two do not hide the fault.
Text SignAfterOperator(TextView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kArithmetic.find(text[i]) == TextView::npos) continue;
    const std::size_t j = SkipBlanksFrom(text, i + 1);
    if (j < text.size() && (text[j] == U'+' || text[j] == U'-')) {
      return U"a sign cannot follow the operator " + Quoted(text.substr(i, 1)) +
             U": put the signed operand in parentheses, as in 2*(-3)";
    }
  }
  return {};
}

// Expects `open` to be the position of a '('; npos means that it is not closed before the end.
std::size_t MatchingParenthesis(TextView text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == U'(') ++depth;
    if (text[i] == U')' && --depth == 0) return i;
  }
  return TextView::npos;
}

Text ArgumentWord(std::size_t n) { return n == 1 ? Text(U"argument") : Text(U"arguments"); }

}  // namespace

// Looks only at the first and last characters to strip the outer pair, so the caller must pass
// parentheses that belong together. An empty list and a list that cannot be split both give no
// items.
std::vector<Text> TopLevelArguments(TextView parenthesised) {
  Text inside = Trim(parenthesised);
  if (inside.size() >= 2 && inside.front() == U'(' && inside.back() == U')') {
    inside = Trim(TextView(inside).substr(1, inside.size() - 2));
  }
  std::vector<Text> items;
  if (inside.empty()) return items;
  Text rest = inside;
  if (!SplitList(rest, U',', items)) return {};
  // The missing argument after a last comma becomes an empty item, so it counts towards the number
  // given.
  if (!inside.empty() && inside.back() == U',') items.emplace_back();
  return items;
}

ExpressionDiagnosis::ExpressionDiagnosis(ClsCode& page) : page_(page), context_(page.Context()) {}

// `next` skips blanks and `call` does not: for "Sin (x)" next is '(' but call is false. Form uses
// the first to find argument lists, Known the second to demand the '(' right after the name. A
// word at the end of the text gets next 0.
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
    const std::size_t next = SkipBlanksFrom(text, end);
    tokens.push_back({Text(text.substr(i, end - i)), i, next < text.size() ? text[next] : 0,
                      end < text.size() && text[end] == U'('});
    i = end;
  }
  return tokens;
}

// Returns the row in the table, or -1. Case is ignored here whatever CaseSensitiveNames says,
// unlike the SameName comparison used for pages and variables.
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

// Starts at 1 because page 0 is Main, which is not a Function page.
bool ExpressionDiagnosis::IsFunctionPage(TextView name) const {
  for (std::size_t p = 1; p < context_.Pages.size(); ++p) {
    if (SameName(context_, context_.Pages[p]->PageName(), name)) return true;
  }
  return false;
}

Text ExpressionDiagnosis::Form(TextView text) const {
  // The first reason in this order wins. The argument counts come after it, when the parentheses
  // are known to balance.
  for (Text why : {Parentheses(text),
                   text.find(U"**") != TextView::npos
                       ? Text(U"\"**\" is no operator: write ^ for a power (2^3)")
                       : Text(),
                   SignedExponent(text), SignAfterOperator(text)}) {
    if (!why.empty()) return why;
  }
  const auto& tables = ReservedWords(context_);
  for (const Token& token : Tokens(text)) {
    if (token.next != U'(') continue;
    const int builtin = BuiltinRow(token.text);
    const int matrix = MatrixRow(token.text);
    // Argument counts are checked for function rows before BooleanIndex and for matrix functions;
    // other words followed by '(', such as arrays, are passed over.
    if ((builtin < 0 || builtin >= tables.BooleanIndex) && matrix < 0) continue;
    const std::size_t open = text.find(U'(', token.position + token.text.size());
    const std::size_t close = MatchingParenthesis(text, open);
    if (close == TextView::npos) continue;
    const auto& row = builtin >= 0 ? tables.Functions[static_cast<std::size_t>(builtin)]
                                   : tables.MatrixFunctions[static_cast<std::size_t>(matrix)];
    // Compares the items between the matching parentheses with the table: where ArgCount is 1, a
    // call written with (1,2) has 2 items and is reported with its own text.
    const std::size_t given = TopLevelArguments(text.substr(open, close - open + 1)).size();
    const auto wanted = static_cast<std::size_t>(row.ArgCount);
    if (given != wanted) {
      return row.Name + U" takes " + DecimalText(row.ArgCount) + U" " + ArgumentWord(wanted) +
             U", not " + DecimalText(static_cast<long long>(given)) + U": " +
             Text(text.substr(token.position, close - token.position + 1));
    }
  }
  return {};
}

// Decides whether one word means something on this page; `why` is written only when the answer is
// false. The order matters: words that begin with a digit or a point are settled first, and
// reserved words come before variables.
bool ExpressionDiagnosis::Known(const Token& token, const std::vector<Text>& assigned,
                                Text& why) const {
  const Text& name = token.text;
  if (IsDigit(name[0]) || name[0] == U'.') {
    if (ReadComplexLiteral(name) || IsConstant(name)) return true;
    // Measures the leading digits and points to propose a product: "2x" has 1 such character and
    // gives "write 2*x". A word made of these alone, or going on with e like the 1E cut from
    // 1E-05, passes.
    std::size_t digits = 0;
    while (digits < name.size() && (IsDigit(name[digits]) || name[digits] == U'.')) ++digits;
    if (digits == name.size() || FoldCase(name[digits]) == U'e') return true;  // Form's part
    why = Quoted(name) + U" is no number and no name (there is no implied multiplication): write " +
          name.substr(0, digits) + U"*" + name.substr(digits);
    return false;
  }
  if (IsStructureWord(context_, name) || IsConstant(name)) return true;
  if (BuiltinRow(name) >= 0 || MatrixRow(name) >= 0) {
    // A function name without its '(' directly behind it is an error of its own, so it never
    // reaches the unknown-name text.
    if (token.call) return true;
    why = name + U" is a function: write " + name + U"(…) with the \"(\" right after the name";
    return false;
  }
  // Names handed in by the caller count as known even when no variable of that name exists yet.
  for (const Text& a : assigned) {
    if (SameName(context_, a, name)) return true;
  }
  // The variable search covers the page's memories, its parameters and the globals, so a name
  // visible in any of them is accepted.
  if (IsFunctionPage(name) || page_.AzIsVariableSearch(name).Kind != VariableKind::None)
    return true;
  const Text suggestion = SuggestName(page_, name);
  why = U"unknown name " + Quoted(name) +
        (token.next == U'(' ? Text(U" (no function, Function page or array of that name)")
                            : Text(U" (no constant, memory or Function page of that name)"));
  if (!suggestion.empty()) why += U"; did you mean " + suggestion + U"?";
  return false;
}

bool ExpressionDiagnosis::IsConstant(TextView name) const {
  for (const auto& row : ReservedWords(context_).Constants) {
    if (EqualsIgnoreCase(row.Name, name)) return true;
  }
  return false;
}

// Stops at the first word that Known rejects, so the leftmost unknown name is the one reported.
Text ExpressionDiagnosis::Names(TextView text, const std::vector<Text>& assigned) const {
  Text why;
  for (const Token& token : Tokens(text)) {
    if (!Known(token, assigned, why)) return why;
  }
  return {};
}

// Judges words, not calls: the mere presence of a Function page's name, a matrix function or a
// random source makes the text impure. Evaluating such a text could run program code or move the
// random sequence.
bool ExpressionDiagnosis::Pure(TextView text) const {
  for (const Token& token : Tokens(text)) {
    if (IsFunctionPage(token.text) || MatrixRow(token.text) >= 0 ||
        EqualsIgnoreCase(token.text, U"Random") || EqualsIgnoreCase(token.text, U"Randomize")) {
      return false;
    }
  }
  return true;
}

// False covers both a failed evaluation and a text refused without trying, so a caller may not
// read it as proof of an error. `value` is written only on success.
bool ExpressionDiagnosis::Evaluate(TextView text, ComplexValue& value) const {
  if (Trim(text).empty() || !Pure(text)) return false;
  double re = 0, im = 0;
  // A failure is expected in this trial, so its ordinary messages stay hidden from the user.
  ++context_.QuietMessages;
  const bool ok = page_.ACalcu(text, re, im);
  --context_.QuietMessages;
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
    default:
      return ComplexPow(a, b);
  }
}

// `left` is the text combined so far and `a` its value: at the second '*' of 2*3*x they are "2*3"
// and 6. The message can thus show both the written form and the numbers.
Text OperatorFault(const LanguageFault& fault, TextView left, char32_t op, TextView right,
                   ComplexValue a, ComplexValue b) {
  const Text written = Text(left) + op + Text(right);
  const Text values = Shown(a) + U" " + op + U" " + Shown(b);
  switch (fault.kind()) {
    case FaultKind::DivisionByZero:
      return U"division by zero: the divisor " + Text(right) + U" is 0 in " + written;
    case FaultKind::Overflow:
      return U"overflow: " + written + U" is " + values + U", beyond the doubles";
    default:
      return U"cannot compute " + written + U" = " + values;
  }
}

}  // namespace

Text ExpressionDiagnosis::Values(TextView text) const { return Level(0, Text(text)); }

// One precedence level of the evaluator (0 "+-", 1 "*/", 2 "^"), cut the same way; each operand
// that evaluates is combined as the evaluator would, and the first that fails is looked into.
Text ExpressionDiagnosis::Level(int level, Text text) const {
  static constexpr std::array<TextView, 3> kSets{U"+-", U"*/", U"^"};
  text = Trim(text);
  if (text.empty()) return {};
  // With a sign put in front, each round at level 0 starts by taking an operator: "2-3" becomes
  // "+2-3" and is read as +2, then -3. At the other levels the first operand has no operator, so
  // op keeps its initial '+' there.
  if (level == 0 && text[0] != U'+' && text[0] != U'-') text.insert(0, 1, U'+');
  ComplexValue acc;
  Text accText;
  bool known = true;
  for (bool first = true; !text.empty(); first = false) {
    char32_t op = U'+';
    if (level == 0 || !first) {
      op = text[0];
      text.erase(0, 1);
    }
    Text operand;
    if (!SplitAtOperatorChar(text, kSets[static_cast<std::size_t>(level)], operand)) return {};
    operand = Trim(operand);
    ComplexValue value;
    // A failed operand is searched one level deeper, down to Term below '^'. If that finds no
    // reason, `known` ends the combining, since acc no longer stands for the whole left side, but
    // the loop goes on because a later operand may still show a cause.
    if (!Evaluate(operand, value)) {
      const Text inner = level < 2 ? Level(level + 1, operand) : Term(operand);
      if (!inner.empty()) return inner;
      known = false;
    } else if (op == U'/' && value == ComplexValue{}) {
      return U"division by zero: the divisor " + operand + U" is 0 in " + accText + U"/" + operand;
    } else if (known) {
      try {
        // At level 0 the first operand is added to or subtracted from the empty acc, which gives a
        // leading '-' its effect; at the other levels it is taken as it is.
        acc = first && level > 0 ? value : Apply(op, acc, value);
      } catch (const LanguageFault& fault) {
        return OperatorFault(fault, accText, op, operand, acc, value);
      }
    }
    // Drops the '+' of the first operand, which may be the one inserted above, but keeps a leading
    // '-'.
    accText = first && op == U'+' ? operand : accText + op + operand;
  }
  return {};
}

// Handles what is left when no operator remains to cut. It passes on either the arguments or the
// inside of a group, which are shorter than the term, so the recursion with Level comes to an end.
Text ExpressionDiagnosis::Term(TextView text) const {
  const Text term = Trim(text);
  Text cut = term;
  const int row = FindBuiltinFunction(context_, cut);
  if (row >= 0 && row != kBooleanFunction) {
    for (const Text& argument : TopLevelArguments(cut)) {
      ComplexValue value;
      // The first argument without a value decides: a pure one is searched from level 0, an impure
      // one gives no reason, as its failure to evaluate proves nothing.
      if (!Evaluate(argument, value)) return Pure(argument) ? Level(0, argument) : Text();
    }
    // The name is the part that the lookup cut off: of the 9 characters in Exp(1000), "(1000)"
    // takes 6, which leaves Exp.
    return FunctionResult(term.substr(0, term.size() - cut.size()), row, cut);
  }
  Text inner = term;
  // The comparison with `term` prevents endless recursion: a group that loses no parentheses would
  // come back here unchanged.
  if (!term.empty() && term[0] == U'(' && StripParentheses(inner) && inner != term) {
    return Level(0, inner);
  }
  return {};
}

// Called once the arguments have values, so a failure here belongs to the function itself. The
// message shows the computed values in place of the argument texts.
Text ExpressionDiagnosis::FunctionResult(TextView name, int row, TextView arguments) const {
  ComplexValue result;
  bool ok = false;
  try {
    // A thrown fault and a false result are treated alike, since ok stays false when the call
    // throws.
    ok = CallBuiltinFunction(page_, row, arguments, result);
  } catch (const LanguageFault&) {
  }
  if (ok) return {};
  Text values;
  for (const Text& argument : TopLevelArguments(arguments)) {
    ComplexValue v;
    if (!Evaluate(argument, v)) return {};
    values += (values.empty() ? U"" : U", ") + Shown(v);
  }
  const Text call = Text(name) + U"(" + values + U")";
  // Compares three letters, so any function whose name begins with Log gets this text.
  if (EqualsIgnoreCase(name.substr(0, std::min<std::size_t>(name.size(), 3)), U"Log")) {
    return call + U" is undefined: the logarithm of a real number needs it above 0";
  }
  return call + U" cannot be computed: the result is beyond the doubles or outside the domain of " +
         Text(name);
}

namespace {

// The operands of a condition, cut at its operator forms as the condition reader cuts it.
void ConditionOperands(InterpreterContext& context, Text text, std::vector<Text>& operands) {
  // The first operator in table order that occurs in the text cuts it, and both sides are cut
  // again; "a=b" ends as the operands a and b. Each row works on a fresh copy because the split
  // changes its argument.
  for (const auto& row : ReservedWords(context).Operators) {
    Text rest = text;
    FoundState state = FoundState::NotFound;
    const Text left = SplitAtWord(rest, row.Written, false, state);
    if (state == FoundState::Found) {
      ConditionOperands(context, left, operands);
      ConditionOperands(context, rest, operands);
      return;
    }
  }
  if (!Trim(text).empty()) operands.push_back(Trim(text));
}

}  // namespace

// Checks the operands one by one and never the comparison itself, so the reason returned is the
// first one found in an arithmetic part.
Text ExpressionDiagnosis::ConditionValues(TextView text) const {
  std::vector<Text> operands;
  ConditionOperands(context_, Text(text), operands);
  for (const Text& operand : operands) {
    if (Text why = Values(operand); !why.empty()) return why;
  }
  return {};
}

}  // namespace bromwich
