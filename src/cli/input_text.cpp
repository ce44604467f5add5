/*
 * Reads a file or, for the path "-", the given input stream into decoded lines, and joins such
 * lines into one program text.
 */
#include "cli/input_text.h"

#include "files/file_read.h"
#include "files/text_file.h"
#include "language/text/text_lines.h"

namespace bromwich::cli {

bool ReadInputLines(const std::string& path, std::istream& in, std::vector<Text>& lines,
                    std::string& error) {
  if (path != "-") return ReadTextFileLines(path, lines, &error);
  std::string bytes;
  if (!ReadStreamBytes(in, "standard input", bytes, &error)) return false;
  lines = DecodeFileLines(bytes);
  return true;
}

bool ReadProgramInput(const std::string& path, std::istream& in, Text& program,
                      std::string& error) {
  std::vector<Text> lines;
  // program is assigned only after a successful read, so on failure it keeps its old value.
  if (!ReadInputLines(path, in, lines, error)) return false;
  program = JoinLines(lines, kCrLf);
  return true;
}

}  // namespace bromwich::cli
