#include "cli/commands.h"

namespace bromwich::cli {

std::vector<Command> BuildCommands() {
  return {MakeEvalCommand(),       MakeRunCommand(),    MakeInvertCommand(),
          MakeInvertDataCommand(), MakeTalbotCommand(), MakeAtCommand(),
          MakeSamplesCommand(),    MakeSampleCommand(), MakeSweepCommand()};
}

}  // namespace bromwich::cli
