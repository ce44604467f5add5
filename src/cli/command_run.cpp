#include <ostream>

#include "cli/commands.h"

namespace bromwich::cli {

namespace {
int RunRun(const ParsedArguments&, Streams& io) {
  io.err << "bromwich-cli run: not available in this build yet\n";
  return kExitFailed;
}
}  // namespace

Command MakeRunCommand() {
  Command c;
  c.name = "run";
  c.synopsis = "run a program file through the run driver";
  c.help = "usage: bromwich-cli run [options]\n\nRun a program file through the run driver.\n";
  c.options.maxPositionals = -1;
  c.run = RunRun;
  return c;
}

}  // namespace bromwich::cli
