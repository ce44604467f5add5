/*
 * Looks up one built-in sample by its key and prints its text, treating an unknown key as bad
 * usage rather than failed work.
 */
#include <ostream>

#include "calculator/core/sample_programs.h"
#include "cli/commands.h"

namespace bromwich::cli {

namespace {
int RunSample(const ParsedArguments& args, Streams& io) {
  const std::string& key = args.Positionals().front();
  const BuiltInSample* sample = FindBuiltInSample(key);
  if (sample == nullptr) {
    throw UsageError("unknown sample '" + key + "' (bromwich-cli samples lists the keys)");
  }
  // No line break is added, so redirected output holds the sample's own text and nothing more.
  io.out << ToUtf8(sample->text);
  return kExitOk;
}
}  // namespace

Command MakeSampleCommand() {
  Command c;
  c.name = "sample";
  c.synopsis = "print one built-in sample program";
  c.help =
      "usage: bromwich-cli sample [options] KEY\n\n"
      "Print the text of one built-in sample program as the editor holds it (CR LF line\n"
      "breaks). KEY is one of the keys that bromwich-cli samples lists.\n";
  c.options.minPositionals = 1;
  c.options.maxPositionals = 1;
  c.run = RunSample;
  return c;
}

}  // namespace bromwich::cli
