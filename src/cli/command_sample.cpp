#include <ostream>

#include "cli/commands.h"

namespace bromwich::cli {

namespace {
int RunSample(const ParsedArguments&, Streams& io) {
  io.err << "bromwich-cli sample: not available in this build yet\n";
  return kExitFailed;
}
}  // namespace

Command MakeSampleCommand() {
  Command c;
  c.name = "sample";
  c.synopsis = "print one built-in sample program";
  c.help = "usage: bromwich-cli sample [options]\n\nPrint one built-in sample program.\n";
  c.options.maxPositionals = -1;
  c.run = RunSample;
  return c;
}

}  // namespace bromwich::cli
