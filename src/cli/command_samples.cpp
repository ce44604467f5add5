/*
 * Prints one line per built-in sample, in the order of the table, with a tab between key and
 * caption so the output splits easily.
 */
#include <ostream>

#include "calculator/core/sample_programs.h"
#include "cli/commands.h"

namespace bromwich::cli {

namespace {
int RunSamples(const ParsedArguments&, Streams& io) {
  for (const auto& s : BuiltInSamples()) io.out << s.key << '\t' << ToUtf8(s.caption) << '\n';
  return kExitOk;
}
}  // namespace

Command MakeSamplesCommand() {
  Command c;
  c.name = "samples";
  c.synopsis = "list the built-in sample programs";
  c.help =
      "usage: bromwich-cli samples [options]\n\n"
      "List the built-in sample programs in menu order: key, a tab, the menu caption.\n"
      "Keys inv0 ... inv3 are the Laplace samples, s0 ... s6 the other samples.\n";
  // Any positional argument is refused, which is why RunSamples leaves its arguments unnamed.
  c.options.maxPositionals = 0;
  c.run = RunSamples;
  return c;
}

}  // namespace bromwich::cli
