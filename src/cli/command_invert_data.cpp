#include <ostream>

#include "cli/commands.h"

namespace bromwich::cli {

namespace {
int RunInvertData(const ParsedArguments&, Streams& io) {
  io.err << "bromwich-cli invert-data: not available in this build yet\n";
  return kExitFailed;
}
}  // namespace

Command MakeInvertDataCommand() {
  Command c;
  c.name = "invert-data";
  c.synopsis = "read a data file and invert it";
  c.help = "usage: bromwich-cli invert-data [options]\n\nRead a data file and invert it.\n";
  c.options.maxPositionals = -1;
  c.run = RunInvertData;
  return c;
}

}  // namespace bromwich::cli
