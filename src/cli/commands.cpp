/*
 * Keeps one table of command names and maker functions, from which callers build either the whole
 * list or a single command.
 */
#include "cli/commands.h"

namespace bromwich::cli {

namespace {

// The name here lets a lookup compare without building a Command. MakeTalbotCommand, for one, sets
// the same name again, and the two must agree.
struct CommandMaker {
  std::string_view name;
  Command (*make)();
};

// In overview order.
constexpr CommandMaker kMakers[] = {
    {"eval", MakeEvalCommand},       {"run", MakeRunCommand},
    {"invert", MakeInvertCommand},   {"invert-data", MakeInvertDataCommand},
    {"talbot", MakeTalbotCommand},   {"at", MakeAtCommand},
    {"samples", MakeSamplesCommand}, {"sample", MakeSampleCommand},
    {"sweep", MakeSweepCommand}};

}  // namespace

std::vector<Command> BuildCommands() {
  std::vector<Command> commands;
  for (const CommandMaker& maker : kMakers) commands.push_back(maker.make());
  return commands;
}

std::optional<Command> MakeCommand(std::string_view name) {
  for (const CommandMaker& maker : kMakers) {
    if (maker.name == name) return maker.make();
  }
  return std::nullopt;
}

}  // namespace bromwich::cli
