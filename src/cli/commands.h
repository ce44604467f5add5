#pragma once
// Each command lives in its own command_*.cpp and contributes a Command through a Make*Command
// function; BuildCommands lists them in overview order.

#include <optional>
#include <string_view>
#include <vector>

#include "cli/cli_app.h"

namespace bromwich::cli {

std::vector<Command> BuildCommands();

// The command of that name built alone, as a run needs it, or nothing for no such command.
std::optional<Command> MakeCommand(std::string_view name);

Command MakeEvalCommand();
Command MakeRunCommand();
Command MakeInvertCommand();
Command MakeInvertDataCommand();
Command MakeTalbotCommand();
Command MakeAtCommand();
Command MakeSamplesCommand();
Command MakeSampleCommand();
Command MakeSweepCommand();

}  // namespace bromwich::cli
