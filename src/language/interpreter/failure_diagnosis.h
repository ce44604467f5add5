#pragma once
// Reasons for a failure. The language answers a failed line only with "Error" or "n行目実行エラー";
// after such a failure these functions look at the text and at the names the page sees and name
// the first cause they can prove: unbalanced parentheses, "**", a signed exponent outside
// parentheses, a sign after an operator, an unknown name (with the nearest reserved word or
// memory), a function called with the wrong number of arguments, a division by zero or an
// overflow with its operands, a missing End. An empty text means no cause was found.
//
// They change nothing: memories are only read, and only parts that call no Function page, no
// matrix function and no random source are evaluated. The texts are English, for a user's
// console.

#include "language/text/text.h"

namespace bromwich {

class ClsCode;
class InterpreterContext;

// A calculator input line (expression, "name = expression", Dim or Global) that failed on
// `page`, the immediate page.
Text DiagnoseInputLine(ClsCode& page, TextView line);

// A statement piece of a program that failed on `page`. At run time (names true) names are
// checked against the page's memories as the failure left them; a line that failed its analysis
// (names false) is checked for its form only, since variables appear only as the program runs.
Text DiagnoseProgramLine(ClsCode& page, TextView statement, bool names);

// A program whose first analysis pass failed ("Function...EndFunction不正等"): the page that lacks
// its closing line, or a Function header inside another page.
Text DiagnoseProgramStructure(InterpreterContext& context, const Text& program);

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
Text DiagnoseFailedLineMessage(InterpreterContext& context, TextView message);

}  // namespace bromwich
