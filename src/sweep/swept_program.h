#pragma once
// How a swept name meets the program's own assignments. The sweep sets each parameter as a
// global variable before every point; a program that gives the name a value itself would
// overwrite it. So a plain assignment of a number to the name, standing alone on its line at the
// top of the main program (outside every loop, If and Select Case), is replaced: the line becomes
// a comment, keeping every line number. Any other assignment of the name (of a value that depends
// on other values, inside a loop, an If, a Select Case or a Function that has no parameter of that
// name, a For over it, a second assignment, an array declaration) is refused with its line.
// Passing the name by reference to a Function that changes it is not seen.

#include <span>
#include <vector>

#include "calculator/core/calculator_session.h"
#include "language/text/text.h"

namespace bromwich {

struct ReplacedAssignment {
  Text name;
  int line = 0;  // 1-based
  Text statement;
};

struct SweptProgram {
  Text program;  // the text to run, with the replaced assignments commented out
  std::vector<ReplacedAssignment> replaced;
  Text refusal;            // why the names cannot be swept in this program; empty when they can
  bool randomize = false;  // the program calls Randomize, which seeds from the clock
};

// The names compare as the language compares them with `options`.
SweptProgram PrepareSweptProgram(const Text& program, std::span<const Text> names,
                                 const SessionOptions& options);

}  // namespace bromwich
