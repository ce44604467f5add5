/*
 * Finds the first provable cause of a failed input line, program line or whole program. A single
 * line goes through FirstChecks (nesting, form, Dim) and then through LineChecks, which looks at
 * the names and values in the parts its statement kind evaluates; the first reason that is not
 * empty ends the search. For a run, the message decides the way: "Pass1" leads to a walk over the
 * program's statement pieces, while a failed-line message is taken apart into page and statement,
 * which then take the path of a single line.
 */
#include "language/interpreter/diagnosis/failure_diagnosis.h"

#include <algorithm>
#include <vector>

#include "language/interpreter/analysis/statement_kind.h"
#include "language/interpreter/analysis/statement_pieces.h"
#include "language/interpreter/analysis/statement_text.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/diagnosis/declaration_diagnosis.h"
#include "language/interpreter/diagnosis/expression_diagnosis.h"
#include "language/interpreter/evaluation/nesting_guard.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/expression_scan.h"
#include "language/text/number_text.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

// The word has to end at a blank or at the end of the text: "Dim a(3)" and "Dim" match,
// "Dimension" does not.
bool StartsWithWord(TextView text, TextView word) {
  return text.size() >= word.size() && EqualsIgnoreCase(text.substr(0, word.size()), word) &&
         (text.size() == word.size() || IsBlank(text[word.size()]));
}

// Text that does not start with the word comes back unchanged, so calls for alternative words can
// be nested.
Text WithoutWord(TextView text, TextView word) {
  return StartsWithWord(text, word) ? Trim(text.substr(word.size())) : Text(text);
}

// "a > b Then" gives "a > b", but "aThen" stays whole. The text must be longer than the word,
// which also keeps the index of the blank before it from wrapping below zero.
Text WithoutLastWord(TextView text, TextView word) {
  const Text t = Trim(text);
  if (t.size() > word.size() &&
      EqualsIgnoreCase(TextView(t).substr(t.size() - word.size()), word) &&
      IsBlank(t[t.size() - word.size() - 1])) {
    return Trim(TextView(t).substr(0, t.size() - word.size()));
  }
  return t;
}

// Parentheses nested deeper than an evaluation accepts.
DiagnosisReason TooDeepParentheses(TextView text) {
  const int deepest = MaxParenthesisDepth(text);
  // A depth equal to the limit still passes; the reason carries both the depth found and the
  // limit.
  if (deepest <= kMaxParenthesisDepth) return {};
  return {ReasonKind::ParenthesesTooDeep,
          {DecimalText(deepest), DecimalText(kMaxParenthesisDepth)}};
}

// The checks that come before the line's own: its nesting, its form, a Dim's declarations.
DiagnosisReason FirstChecks(ClsCode& page, const ExpressionDiagnosis& check, const Text& text) {
  if (DiagnosisReason why = TooDeepParentheses(text); !why.empty()) return why;
  if (DiagnosisReason why = check.Form(text); !why.empty()) return why;
  // An empty answer for a Dim is returned as it is; the callers decide what follows it.
  if (StartsWithWord(text, U"Dim")) return DiagnoseDimension(page, WithoutWord(text, U"Dim"));
  return {};
}

// The reasons are already computed when this is called, so it saves no work; the order in the list
// only sets which cause wins.
DiagnosisReason First(std::initializer_list<DiagnosisReason> reasons) {
  for (const DiagnosisReason& r : reasons) {
    if (!r.empty()) return r;
  }
  return {};
}

// The checks of one line after its form passed.
class LineChecks {
 public:
  // With names false only NamesOf falls silent; Arithmetic and Condition still go on to the
  // values.
  LineChecks(ClsCode& page, bool names) : check_(page), names_(names) {}

  DiagnosisReason Arithmetic(TextView text, const std::vector<Text>& assigned = {}) const {
    // Names come before values, so an unknown name is reported as such and the text is not
    // evaluated.
    if (DiagnosisReason why = NamesOf(text, assigned); !why.empty()) return why;
    return check_.Values(text);
  }
  DiagnosisReason Condition(TextView text) const {
    if (DiagnosisReason why = NamesOf(text, {}); !why.empty()) return why;
    return check_.ConditionValues(text);
  }
  DiagnosisReason NamesOf(TextView text, const std::vector<Text>& assigned) const {
    return names_ ? check_.Names(text, assigned) : DiagnosisReason();
  }
  // "destination = expression"; the destination's subscripts are read, its name is assigned.
  DiagnosisReason Assignment(TextView destination, TextView expression) const {
    Text parse(destination), name;
    std::vector<Text> subscripts;
    // A destination that does not parse as a name with optional arguments yields no reason. For
    // "a(i, 2) = b" the subscripts i and 2 are checked first, then b.
    if (!ParseNameArgs(parse, false, name, subscripts)) return {};
    for (const Text& s : subscripts) {
      if (DiagnosisReason why = Arithmetic(s); !why.empty()) return why;
    }
    // Tested before the expression is checked, so that "x =" is answered with its own reason and
    // the destination's name.
    if (Trim(expression).empty()) return {ReasonKind::NothingAfterEquals, {name}};
    // The destination counts as assigned, so "n = n + 1" does not report n as unknown even if no
    // memory holds it yet.
    return Arithmetic(expression, {name});
  }
  const ExpressionDiagnosis& Check() const { return check_; }

 private:
  ExpressionDiagnosis check_;
  bool names_;
};

// "For i = a To b Step c".
DiagnosisReason ForLine(const LineChecks& checks, Text rest) {
  FoundState state = FoundState::NotFound;
  // Each split returns the part before the separator and leaves the remainder in `rest`: "i = 1 To
  // 10 Step 2" ends with "1" in `from`, "10" in `to` and "2" in `rest`.
  const Text variable = SplitAtChar(rest, U'=', state);
  if (state != FoundState::Found) return {};
  Text from = SplitAtWord(rest, U" To ", false, state);
  Text to = SplitAtWord(rest, U" Step ", false, state);
  for (const Text& part : {from, to, rest}) {
    // The loop variable is exempt from the name check in the start, end and step texts alike.
    if (DiagnosisReason why = checks.Arithmetic(part, {variable}); !why.empty()) return why;
  }
  return {};
}

DiagnosisReason StatementLine(const LineChecks& checks, InterpreterContext& context,
                              const Text& text) {
  Text rest = text;
  // Classification works on the copy `rest`, which the cases then read as the part after the
  // keyword; `text` stays whole for the assignment test below.
  const std::int16_t code = ClassifyStatement(context, rest);
  switch (code) {
    case 11:  // If
    case 13:  // ElseIf
      return checks.Condition(WithoutLastWord(rest, U"Then"));
    case 8:  // Do
    case 9:  // Loop
      // "Until x > 3" passes the inner call unchanged and loses its word in the outer one.
      return checks.Condition(WithoutWord(WithoutWord(rest, U"While"), U"Until"));
    case 23:  // Until
    case 24:  // While
      return checks.Condition(rest);
    case 18:  // Select Case
      return checks.Arithmetic(WithoutWord(rest, U"Case"));
    case 19: {  // Case
      std::vector<Text> items;
      // Each item is checked on its own and the first cause wins; an item "Is > 5" is checked as
      // "> 5".
      if (!SplitListNonEmpty(rest, U',', false, items)) return {};
      for (const Text& item : items) {
        if (DiagnosisReason why = checks.Condition(WithoutWord(item, U"Is")); !why.empty()) {
          return why;
        }
      }
      return {};
    }
    case 15:  // Return
      // A bare Return has no expression, so it must not reach the arithmetic check.
      return rest.empty() ? DiagnosisReason() : checks.Arithmetic(rest);
    case 4:  // Call
      // Only the names of a Call are looked at; no value is computed for it.
      return checks.NamesOf(rest, {});
    case 5:  // For
      return ForLine(checks, rest);
    // Text that is no keyword statement leaves the switch and is tried as an assignment; the kinds
    // under default have nothing to check here.
    case -1:
      break;
    default:
      return {};
  }
  Text expression = text;
  FoundState state = FoundState::NotFound;
  const Text destination = SplitAtChar(expression, U'=', state);
  if (state == FoundState::Found) return checks.Assignment(destination, expression);
  return checks.NamesOf(text, {});
}

// A subscripted destination needs an array of the page's own memories (Dim first).
DiagnosisReason UndeclaredArray(ClsCode& page, TextView destination) {
  Text parse(destination), name;
  std::vector<Text> subscripts;
  // A plain destination such as "x" has no subscripts and needs no declaration.
  if (!ParseNameArgs(parse, false, name, subscripts) || subscripts.empty()) return {};
  for (const auto& memory : page.Memories()) {
    if (SameName(page.Context(), memory.Name, name)) return {};
  }
  return {ReasonKind::NoArray, {name}};
}

}  // namespace

DiagnosisReason DiagnoseInputLine(ClsCode& page, TextView line) {
  const Text text = Trim(line);
  const LineChecks checks(page, true);
  if (DiagnosisReason why = FirstChecks(page, checks.Check(), text); !why.empty()) return why;
  // FirstChecks has already diagnosed a Dim, and declarations must not be read as expressions or
  // assignments below.
  if (StartsWithWord(text, U"Dim") || StartsWithWord(text, U"Global")) return {};
  Text expression = text;
  FoundState state = FoundState::NotFound;
  const Text destination = SplitAtChar(expression, U'=', state);
  if (state != FoundState::Found) return checks.Arithmetic(text);
  // Both checks run before First chooses; a missing array takes precedence over a cause in the
  // subscripts or the expression.
  return First({UndeclaredArray(page, destination), checks.Assignment(destination, expression)});
}

DiagnosisReason DiagnoseProgramLine(ClsCode& page, TextView statement, bool names) {
  const Text text = Trim(statement);
  const LineChecks checks(page, names);
  if (DiagnosisReason why = FirstChecks(page, checks.Check(), text); !why.empty()) return why;
  return StatementLine(checks, page.Context(), text);
}

namespace {

// Statement kind 1 closes a page. The piece is copied because classification takes a text it may
// change.
bool ClosesPage(InterpreterContext& context, const Text& piece) {
  Text rest = piece;
  return ClassifyStatement(context, rest) == 1;
}

bool IsFunctionHeader(const Text& piece) { return FindText(1, piece, U"Function ") == 1; }

// Needs a piece that IsFunctionHeader accepted: 9 is the length of "Function ". "Function f(x)"
// gives "f"; without a parenthesis the whole remainder is the name.
Text PageNameOf(const Text& header) {
  Text rest = Trim(TextView(header).substr(9));
  return Trim(TextView(rest).substr(0, rest.find(U'(')));
}

// The program line (from 1) of a statement piece.
Text LineNumber(const std::vector<int>& lines, std::size_t piece) {
  return DecimalText(static_cast<long long>(lines[piece]) + 1);
}

}  // namespace

DiagnosisReason DiagnoseProgramStructure(InterpreterContext& context, const Text& program) {
  const std::vector<Text> pieces = CutStatementPieces(program);
  const std::vector<int> lines = StatementPieceLines(program);
  // `l` counts pieces and `p` pages, page 0 being the main program. The inner loop stops on a
  // page's closing piece and the outer ++l steps past it, so the next piece must be a Function
  // header.
  for (std::size_t l = 0, p = 0; l < pieces.size(); ++l, ++p) {
    if (p > 0 && !IsFunctionHeader(pieces[l])) {
      return {ReasonKind::FollowsClosingEnd, {LineNumber(lines, l), pieces[l]}};
    }
    const Text name = p == 0 ? Text() : PageNameOf(pieces[l]);
    bool hasReturn = false;
    for (;;) {
      Text first = pieces[l];
      hasReturn = hasReturn || ClassifyStatement(context, first) == 15;
      // The end of the program is tested before pieces[l] is read again. Reaching it means the
      // current page was never closed; for the main page the reason also tells whether a Return
      // was seen.
      if (++l == pieces.size()) {
        if (p > 0) return {ReasonKind::FunctionWithoutEnd, {name}};
        return {hasReturn ? ReasonKind::MainWithoutEnd : ReasonKind::MainWithoutReturnAndEnd, {}};
      }
      if (ClosesPage(context, pieces[l])) break;
      // A header met before the closing piece lies inside the current page, which is the main
      // program when p is 0.
      if (IsFunctionHeader(pieces[l])) {
        if (p == 0) {
          return {ReasonKind::FunctionInsideMain, {LineNumber(lines, l), PageNameOf(pieces[l])}};
        }
        return {ReasonKind::FunctionInsideFunction,
                {LineNumber(lines, l), PageNameOf(pieces[l]), name}};
      }
    }
  }
  return {};
}

bool ParseFailedLineMessage(TextView message, FailedLineMessage& parsed) {
  static constexpr TextView kRun = U"行目実行エラー";
  static constexpr TextView kAnalysis = U"行目解析エラー";
  const std::size_t colon = message.find(U": ");
  const std::size_t lineEnd = message.find(U"\r\n");
  // The ": " after the page name has to stand in the first line; one found later belongs to the
  // statement.
  if (colon == TextView::npos || lineEnd == TextView::npos || colon > lineEnd) return false;
  const TextView head = message.substr(colon + 2, lineEnd - colon - 2);
  const bool runTime = head.ends_with(kRun);
  if (!runTime && !head.ends_with(kAnalysis)) return false;
  // Both endings have seven characters, so the length of kRun serves for either. "3行目実行エラー" leaves
  // "3".
  const TextView digits = head.substr(0, head.size() - kRun.size());
  // Six digits at most keep the number within 999999, so the sum below cannot overflow an int.
  if (digits.empty() || digits.size() > 6) return false;
  int line = 0;
  for (char32_t c : digits) {
    if (c < U'0' || c > U'9') return false;
    line = line * 10 + static_cast<int>(c - U'0');
  }
  TextView statement = message.substr(lineEnd + 2);
  // An analysis message carries ":" and a detail after the statement, which is cut off; a run-time
  // statement keeps its colons.
  if (!runTime) statement = statement.substr(0, statement.find(U':'));
  parsed = {Text(message.substr(0, colon)), line, Text(statement), runTime};
  return true;
}

DiagnosisReason DiagnoseFailedLineMessage(InterpreterContext& context, TextView message) {
  FailedLineMessage parsed;
  if (!ParseFailedLineMessage(message, parsed)) return {};
  for (const auto& page : context.Pages) {
    if (page->PageName() == parsed.page) {
      // The kind of message decides about names: they are checked only for a run-time failure.
      return DiagnoseProgramLine(*page, parsed.statement, parsed.runTime);
    }
  }
  return {};
}

DiagnosisReason DiagnoseRunMessage(InterpreterContext& context, const Text& program,
                                   TextView message) {
  if (message.find(U"Pass1") != TextView::npos) return DiagnoseProgramStructure(context, program);
  return DiagnoseFailedLineMessage(context, message);
}

DiagnosisReason DiagnoseProgramFailure(InterpreterContext& context, const Text& program,
                                       const std::vector<Text>& messages) {
  // Tested first because the structure walk gives no reason for a program without pieces.
  if (CutStatementPieces(program).empty()) return {ReasonKind::EmptyProgram, {}};
  for (const Text& message : messages) {
    // The first pass's message names the program's structure, found or not.
    if (message.find(U"Pass1") != Text::npos) return DiagnoseProgramStructure(context, program);
    // A message without a provable cause is passed over and the next one tried.
    if (DiagnosisReason reason = DiagnoseFailedLineMessage(context, message); !reason.empty()) {
      return reason;
    }
  }
  return {};
}

}  // namespace bromwich
