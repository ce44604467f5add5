#pragma once
// Reasons for a failure. The language answers a failed line only with "Error" or "n行目実行エラー";
// after such a failure these functions look at the text and at the names the page sees and name
// the first cause they can prove: unbalanced parentheses, "**", a signed exponent outside
// parentheses, a sign after an operator, an unknown name (with the nearest reserved word or
// memory), a function called with the wrong number of arguments, a division by zero or an
// overflow with its operands, a missing End. An empty reason means no cause was found.
//
// They change nothing: memories are only read, and only parts that call no Function page, no
// matrix function and no random source are evaluated. The reasons are data (diagnosis_reason.h):
// the console words them in English, the windows in Japanese.

#include <vector>

#include "language/interpreter/diagnosis/diagnosis_reason.h"
#include "language/text/text.h"

namespace bromwich {

class ClsCode;
class InterpreterContext;

// A calculator input line (expression, "name = expression", Dim or Global) that failed on
// `page`, the immediate page.
DiagnosisReason DiagnoseInputLine(ClsCode& page, TextView line);

// A statement piece of a program that failed on `page`. At run time (names true) names are
// checked against the page's memories as the failure left them; a line that failed its analysis
// (names false) is checked for its form only, since variables appear only as the program runs.
DiagnosisReason DiagnoseProgramLine(ClsCode& page, TextView statement, bool names);

// A program whose first analysis pass failed ("Function...EndFunction不正等"): the page that lacks
// its closing line, or a Function header inside another page.
DiagnosisReason DiagnoseProgramStructure(InterpreterContext& context, const Text& program);

// The message of a failed program line as the executor or the analysis reports it
// ("Main: 3行目実行エラー" CR LF the line; "f: 2行目解析エラー" CR LF the line ":" detail),
// taken apart. False for any other message.
struct FailedLineMessage {
  Text page;
  int line = 0;
  Text statement;
  bool runTime = false;  // 実行エラー; else 解析エラー
};
bool ParseFailedLineMessage(TextView message, FailedLineMessage& parsed);

// DiagnoseProgramLine for such a message, on the page of that name among the context's pages.
DiagnosisReason DiagnoseFailedLineMessage(InterpreterContext& context, TextView message);

// The cause behind one message that a run of `program` showed: the program's structure after
// the first pass's message, else the failed line's own; none for other messages.
DiagnosisReason DiagnoseRunMessage(InterpreterContext& context, const Text& program,
                                   TextView message);

// Why a run of `program` failed, from the messages it showed: an empty program, else the first
// message with a cause.
DiagnosisReason DiagnoseProgramFailure(InterpreterContext& context, const Text& program,
                                       const std::vector<Text>& messages);

}  // namespace bromwich
