#pragma once
// Program files (*.Prg): exactly the editor text, no header.

#include <string>

#include "language/text/text.h"

namespace bromwich {

// Reads a program file as the calculator does: its lines joined with CR LF and no line break
// after the last, so a file that ends with a line break reads back as the text written.
// With skipEmptyLines (the transform window's program reading) empty lines are left out.
// Returns false (program unchanged, error described) when the file cannot be read.
bool ReadProgramFile(const std::string& path, Text& program, std::string* error = nullptr,
                     bool skipEmptyLines = false);

// Writes the editor text followed by one line break, every line break as CR LF, replacing the
// file atomically. Returns false with a description on failure (the old file is kept).
bool WriteProgramFile(const std::string& path, TextView program, std::string* error = nullptr);

}  // namespace bromwich
