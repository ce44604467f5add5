#pragma once
// bromwich-cli: results on standard output, language messages on standard error.
// Exit status 0 success, 1 the work failed, 2 bad usage.

#include <iosfwd>
#include <string>
#include <vector>

#include "calculator/core/calculator_session.h"
#include "cli/arguments.h"

namespace bromwich::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  std::string name;
  std::string synopsis;  // one line for the overview
  std::string help;      // the text of "COMMAND --help"
  OptionSpec options;
  // Which common options the command heeds (the others are accepted and ignored, not listed).
  bool usesPrecision = false;
  bool usesCaseSensitivity = false;
  int (*run)(const ParsedArguments& args, Streams& io);
};

// The commands in the order of the overview.
const std::vector<Command>& Commands();

// args excludes the program name.
int RunCli(const std::vector<std::string>& args, Streams io);

// Options every command accepts.
void AddCommonOptions(OptionSpec& spec);

// The language options of the common options: --case-sensitive, --full-precision.
SessionOptions LanguageOptions(const ParsedArguments& args);

}  // namespace bromwich::cli
