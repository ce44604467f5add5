#pragma once
// A diagnosed cause of a failure, as data: what kind of fault, the texts it is about (taken from
// the line, or numbers already written as decimal text) and what to write instead. Each face
// words it in its own language; the operands' order is given beside each kind.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "language/text/text.h"

namespace bromwich {

enum class ReasonKind : std::uint8_t {
  None,
  EmptyProgram,                // —
  ParenthesesTooDeep,          // deepest, allowed
  ParenthesisClosesNone,       // character position (from 1)
  ParenthesesNotClosed,        // how many "(" are open
  DoubleStar,                  // —
  SignedExponent,              // the number ("1E-05")
  SignAfterOperator,           // the operator
  ArgumentCount,               // function, wanted, given, the call as written
  NoImpliedProduct,            // the word ("2x"), its digits ("2"), the rest ("x")
  FunctionWithoutParenthesis,  // function
  UnknownName,                 // name; the suggestion if any
  UnknownCallee,               // name followed by "("; the suggestion if any
  DivisionByZero,              // divisor, the division as written
  Overflow,                    // the operation as written, its operand values ("1E+300 * 1E+300")
  CannotCompute,               // the operation as written, its operand values
  LogarithmUndefined,          // the call with its argument values ("Log(0)")
  FunctionCannotBeComputed,    // the call with its argument values, function
  NothingAfterEquals,          // destination name
  NoArray,                     // name
  BoundOutside,                // the bound as written, the declaration ("A(40000)")
  TooManySubscripts,           // the declaration
  ArrayTooLarge,               // the declaration, elements asked, elements allowed
  DeclaredWithOtherBounds,     // name
  MemoryBudgetUsed,            // elements allowed in all, in use, asked
  FollowsClosingEnd,           // line (from 1), the statement
  FunctionWithoutEnd,          // page name
  MainWithoutEnd,              // — (the main program has a Return)
  MainWithoutReturnAndEnd,     // —
  FunctionInsideMain,          // line (from 1), the new page's name
  FunctionInsideFunction,      // line (from 1), the new page's name, the open page's name
};
inline constexpr ReasonKind kLastReasonKind = ReasonKind::FunctionInsideFunction;

struct DiagnosisReason {
  ReasonKind kind = ReasonKind::None;
  std::vector<Text> operands;
  // What to write instead: alternatives, the first the most likely ("π", "Pai").
  std::vector<Text> suggestion;

  DiagnosisReason() = default;
  DiagnosisReason(ReasonKind k, std::initializer_list<Text> texts) : kind(k), operands(texts) {}

  bool empty() const { return kind == ReasonKind::None; }
  // Operand i, or an empty text where the kind has fewer.
  const Text& Operand(std::size_t i) const {
    static const Text kNone;
    return i < operands.size() ? operands[i] : kNone;
  }
};

// `pattern` with each "{k}" replaced by operand k (an empty text where there is none).
Text FillOperands(TextView pattern, const std::vector<Text>& operands);

// The alternatives joined by `separator` ("π or Pai").
Text JoinAlternatives(const std::vector<Text>& alternatives, TextView separator);

}  // namespace bromwich
