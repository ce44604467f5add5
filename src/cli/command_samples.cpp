#include <ostream>

#include "cli/commands.h"

namespace bromwich::cli {

namespace {
int RunSamples(const ParsedArguments&, Streams& io) {
  io.err << "bromwich-cli samples: not available in this build yet\n";
  return kExitFailed;
}
}  // namespace

Command MakeSamplesCommand() {
  Command c;
  c.name = "samples";
  c.synopsis = "list the built-in sample programs";
  c.help = "usage: bromwich-cli samples [options]\n\nList the built-in sample programs.\n";
  c.options.maxPositionals = -1;
  c.run = RunSamples;
  return c;
}

}  // namespace bromwich::cli
