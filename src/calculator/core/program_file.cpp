/*
 * Converts between a file's lines and one editor text, with the line list as the step between on
 * reading.
 */
#include "calculator/core/program_file.h"

#include <vector>

#include "files/text_file.h"

namespace bromwich {

bool ReadProgramFile(const std::string& path, Text& program, std::string* error,
                     bool skipEmptyLines) {
  std::vector<Text> lines;
  if (!ReadTextFileLines(path, lines, error)) return false;
  // Dropped before joining, so "a", "", "b" becomes a single break between a and b.
  if (skipEmptyLines) std::erase_if(lines, [](const Text& line) { return line.empty(); });
  program = JoinLines(lines, kCrLf);
  return true;
}

bool WriteProgramFile(const std::string& path, TextView program, std::string* error) {
  Text text(program);
  text += kCrLf;
  return WriteTextFile(path, text, error);
}

}  // namespace bromwich
