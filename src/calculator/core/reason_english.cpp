/*
 * Words a diagnosed cause in two steps: the kind selects a pattern with numbered places, then the
 * reason's operands fill them and a suggestion, if there is one, is added as a question. The
 * operand order is a contract with the diagnosis and with the Japanese patterns, which use the
 * same numbers. Changing a number here therefore means checking both.
 */
#include "calculator/core/reason_english.h"

namespace bromwich {

namespace {

// Returns a view of a string literal, so it stays valid after the call. There is no default label,
// which lets a compiler that checks enum switches report a kind left without wording.
TextView Pattern(const DiagnosisReason& reason) {
  switch (reason.kind) {
    case ReasonKind::None:
      return {};
    case ReasonKind::EmptyProgram:
      return U"the program holds no statement (it is empty, or only blank lines and comments)";
    case ReasonKind::ParenthesesTooDeep:
      return U"the parentheses nest {0} deep; an expression may nest {1}";
    case ReasonKind::ParenthesisClosesNone:
      return U"unbalanced parentheses: the ')' at character {0} closes no '('";
    case ReasonKind::ParenthesesNotClosed:
      return U"unbalanced parentheses: {0} '(' not closed";
    case ReasonKind::DoubleStar:
      return U"\"**\" is no operator: write ^ for a power (2^3)";
    case ReasonKind::SignedExponent:
      // Operand 0 appears twice: 1E-5 ends in "write (1E-5)".
      return U"the number {0} is cut at its sign (\"+\" and \"-\" separate terms): write ({0})";
    case ReasonKind::SignAfterOperator:
      return U"a sign cannot follow the operator '{0}': put the signed operand in parentheses, "
             U"as in 2*(-3)";
    case ReasonKind::ArgumentCount:
      // Operand 1 is the expected count, compared as text to choose the singular. The operands F,
      // 1, 2 and F(3,4) give "F takes 1 argument, not 2: F(3,4)".
      return reason.Operand(1) == U"1" ? U"{0} takes {1} argument, not {2}: {3}"
                                       : U"{0} takes {1} arguments, not {2}: {3}";
    case ReasonKind::NoImpliedProduct:
      // For 2x the operands are the whole word, then its two factors: 2x, 2 and x give "write
      // 2*x".
      return U"'{0}' is no number and no name (there is no implied multiplication): write {1}*{2}";
    case ReasonKind::FunctionWithoutParenthesis:
      return U"{0} is a function: write {0}(…) with the \"(\" right after the name";
    case ReasonKind::UnknownName:
      return U"unknown name '{0}' (no constant, memory or Function page of that name)";
    case ReasonKind::UnknownCallee:
      return U"unknown name '{0}' (no function, Function page or array of that name)";
    case ReasonKind::DivisionByZero:
      return U"division by zero: the divisor {0} is 0 in {1}";
    case ReasonKind::Overflow:
      return U"overflow: {0} is {1}, beyond the doubles";
    case ReasonKind::CannotCompute:
      return U"cannot compute {0} = {1}";
    case ReasonKind::LogarithmUndefined:
      return U"{0} is undefined: the logarithm of a real number needs it above 0";
    case ReasonKind::FunctionCannotBeComputed:
      return U"{0} cannot be computed: the result is beyond the doubles or outside the domain of "
             U"{1}";
    case ReasonKind::NothingAfterEquals:
      return U"nothing after \"=\": write {0} = expression";
    case ReasonKind::NoArray:
      return U"{0} is no array: declare it first, as in Dim {0}(10)";
    case ReasonKind::BoundOutside:
      // The bound comes first and the array's name second, unlike the other Dim patterns, which
      // start with the name.
      return U"the bound {0} in Dim {1} is outside 0 ... 32767";
    case ReasonKind::TooManySubscripts:
      return U"Dim {0} has more than two subscripts";
    case ReasonKind::ArrayTooLarge:
      return U"Dim {0} asks for {1} elements; an array holds at most {2}";
    case ReasonKind::DeclaredWithOtherBounds:
      return U"{0} is declared already with other bounds";
    case ReasonKind::MemoryBudgetUsed:
      // The order is limit, elements in use, elements asked for; ArrayTooLarge above has its limit
      // last.
      return U"the memories of all pages hold at most {0} elements; {1} are in use and this Dim "
             U"asks for {2}";
    case ReasonKind::FollowsClosingEnd:
      return U"line {0}, \"{1}\", follows a closing End: after the main program's End only "
             U"Function pages may follow";
    case ReasonKind::FunctionWithoutEnd:
      return U"Function {0} has no End Function line";
    case ReasonKind::MainWithoutEnd:
      return U"the main program has no End line: finish it with End";
    case ReasonKind::MainWithoutReturnAndEnd:
      return U"the main program has no End line: finish it with Return value and End";
    case ReasonKind::FunctionInsideMain:
      return U"line {0} begins Function {1} before the main program is closed with End";
    case ReasonKind::FunctionInsideFunction:
      return U"line {0} begins Function {1} before Function {2} is closed with End Function";
  }
  // Reached only by a value that matches none of the cases; it is worded like None, as empty text.
  return {};
}

}  // namespace

// The suggestion is joined on after the operands are filled in, so its text is not searched for
// numbered places. Several alternatives are separated by " or ", as in "; did you mean A or B?".
Text EnglishReason(const DiagnosisReason& reason) {
  Text text = FillOperands(Pattern(reason), reason.operands);
  if (!reason.suggestion.empty()) {
    text += U"; did you mean " + JoinAlternatives(reason.suggestion, U" or ") + U"?";
  }
  return text;
}

// Supplies just the wording. The two patterns are told apart by position, first the End Function
// case and then the stray line, so they must not be swapped; {0} is the line number and {1} the
// line's text.
Text EnglishWarning(const ReadingWarning& warning) {
  return WordReadingWarning(
      warning,
      U"line {0}: End Function closes the main program; the text after it is read as "
      U"Function pages",
      U"line {0}: \"{1}\" follows a closing line but is no Function header; it is read as "
      U"the header of a Function page and never runs");
}

}  // namespace bromwich
