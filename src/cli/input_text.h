#pragma once
// The PROGRAM and DATAFILE arguments: a file, or "-" for standard input (read whole, decoded as
// a file is: UTF-8, else CP932).

#include <iosfwd>
#include <string>
#include <vector>

#include "language/text/text.h"

namespace bromwich::cli {

// The lines of the file or of standard input; false with a description when it cannot be read.
bool ReadInputLines(const std::string& path, std::istream& in, std::vector<Text>& lines,
                    std::string& error);

// The program text as the calculator reads a program file (lines joined with CR LF).
bool ReadProgramInput(const std::string& path, std::istream& in, Text& program, std::string& error);

}  // namespace bromwich::cli
