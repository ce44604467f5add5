#include <ostream>

#include "cli/commands.h"

namespace bromwich::cli {

namespace {
int RunInvert(const ParsedArguments&, Streams& io) {
  io.err << "bromwich-cli invert: not available in this build yet\n";
  return kExitFailed;
}
}  // namespace

Command MakeInvertCommand() {
  Command c;
  c.name = "invert";
  c.synopsis = "generate sample data from a program and invert them";
  c.help = "usage: bromwich-cli invert [options]\n\nGenerate sample data from a program and invert them.\n";
  c.options.maxPositionals = -1;
  c.run = RunInvert;
  return c;
}

}  // namespace bromwich::cli
