#pragma once
// The checks behind failure_diagnosis.h, on one expression or condition text of a page. Each
// answers the first cause it proves, or an empty reason.

#include <vector>

#include "language/interpreter/diagnosis/diagnosis_reason.h"
#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

class ClsCode;
class InterpreterContext;

class ExpressionDiagnosis {
 public:
  explicit ExpressionDiagnosis(ClsCode& page);

  // Parentheses, "**", a signed exponent outside parentheses, a sign after an operator, a
  // function called with the wrong number of arguments.
  DiagnosisReason Form(TextView text) const;
  // Names that stand for nothing the page sees; `assigned` names are destinations (skipped).
  DiagnosisReason Names(TextView text, const std::vector<Text>& assigned) const;
  // Divisions by zero and overflows of an arithmetic text, found by evaluating its pure parts.
  DiagnosisReason Values(TextView text) const;
  // Values of every arithmetic operand of a condition.
  DiagnosisReason ConditionValues(TextView text) const;

 private:
  struct Token {
    Text text;
    std::size_t position = 0;  // of its first character
    char32_t next = 0;         // the first non-blank character after it, 0 at the end
    bool call = false;         // "(" right after it
  };
  static std::vector<Token> Tokens(TextView text);
  bool Known(const Token& token, const std::vector<Text>& assigned, DiagnosisReason& why) const;
  bool Pure(TextView text) const;
  bool Evaluate(TextView text, ComplexValue& value) const;
  DiagnosisReason Level(int level, Text text) const;
  DiagnosisReason Term(TextView text) const;
  DiagnosisReason FunctionResult(TextView name, int row, TextView arguments) const;
  bool IsFunctionPage(TextView name) const;
  bool IsConstant(TextView name) const;
  int BuiltinRow(TextView name) const;
  int MatrixRow(TextView name) const;

  ClsCode& page_;
  InterpreterContext& context_;
};

// Argument texts of "(a, b)" split at the commas outside inner parentheses; "()" gives none.
std::vector<Text> TopLevelArguments(TextView parenthesised);

}  // namespace bromwich
