#include "cli/input_text.h"

#include <istream>
#include <iterator>

#include "files/text_file.h"
#include "language/text/text_lines.h"

namespace bromwich::cli {

bool ReadInputLines(const std::string& path, std::istream& in, std::vector<Text>& lines,
                    std::string& error) {
  if (path != "-") return ReadTextFileLines(path, lines, &error);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    error = "cannot read standard input";
    return false;
  }
  lines = SplitLines(DecodeFileBytes(bytes));
  return true;
}

bool ReadProgramInput(const std::string& path, std::istream& in, Text& program,
                      std::string& error) {
  std::vector<Text> lines;
  if (!ReadInputLines(path, in, lines, error)) return false;
  program = JoinLines(lines, kCrLf);
  return true;
}

}  // namespace bromwich::cli
