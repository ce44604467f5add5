#include <ostream>

#include "cli/commands.h"

namespace bromwich::cli {

namespace {
int RunEval(const ParsedArguments&, Streams& io) {
  io.err << "bromwich-cli eval: not available in this build yet\n";
  return kExitFailed;
}
}  // namespace

Command MakeEvalCommand() {
  Command c;
  c.name = "eval";
  c.synopsis = "evaluate calculator input lines";
  c.help = "usage: bromwich-cli eval [options]\n\nEvaluate calculator input lines.\n";
  c.options.maxPositionals = -1;
  c.run = RunEval;
  return c;
}

}  // namespace bromwich::cli
