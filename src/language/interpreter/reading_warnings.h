#pragma once
// Warnings about how the first pass reads a program that it accepts: a closing line ends any page,
// so "End Function" may close the main program, and whatever follows a closing line is read as a
// Function header. Such a program runs, but text after the closing line may never run.

#include <vector>

#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

struct ReadingWarning {
  int editorLine = 0;  // from 0: the line of the program text the warning is about
  Text text;           // English, with the 1-based line number: "line 2: ..."
};

// The warnings for a program, in text order: the main program closed by End Function while more
// text follows it, and a page after a closing line that does not begin with "Function ". Only
// pages that the first pass accepts are looked at; the first pass reports the others.
std::vector<ReadingWarning> ReadingWarnings(InterpreterContext& context, const Text& program);

}  // namespace bromwich
