#pragma once
// Warnings about how the first pass reads a program that it accepts: a closing line ends any page,
// so "End Function" may close the main program, and whatever follows a closing line is read as a
// Function header. Such a program runs, but text after the closing line may never run.

#include <cstdint>
#include <vector>

#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

enum class ReadingWarningKind : std::uint8_t {
  EndFunctionClosesMain,  // "End Function" closes the main program and more text follows
  NoFunctionHeader,       // a page after a closing line begins with `statement`, no header
};

// The faces word a warning in their language, with the line number editorLine + 1.
struct ReadingWarning {
  int editorLine = 0;  // from 0: the line of the program text the warning is about
  ReadingWarningKind kind = ReadingWarningKind::EndFunctionClosesMain;
  Text statement;  // NoFunctionHeader: the page's first statement
};

// The warnings for a program, in text order: the main program closed by End Function while more
// text follows it, and a page after a closing line that does not begin with "Function ". Only
// pages that the first pass accepts are looked at; the first pass reports the others.
std::vector<ReadingWarning> ReadingWarnings(InterpreterContext& context, const Text& program);

// The warning in a face's words: the pattern of its kind with "{0}" the line number (from 1) and
// "{1}" the statement.
Text WordReadingWarning(const ReadingWarning& warning, TextView endFunctionClosesMain,
                        TextView noFunctionHeader);

}  // namespace bromwich
