#include "cli/commands.h"

namespace bromwich::cli {

std::vector<Command> BuildCommands() {
  return {MakeEvalCommand(),   MakeRunCommand(),     MakeInvertCommand(), MakeInvertDataCommand(),
          MakeTalbotCommand(), MakeSamplesCommand(), MakeSampleCommand()};
}

}  // namespace bromwich::cli
