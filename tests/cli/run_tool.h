#pragma once
// Runs bromwich-cli in-process, or in a shell command line as a process of its own, and captures
// its exit status and both output streams.

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "support/temp_dir.h"

namespace bromwich::cli::test {

struct Outcome {
  int status;
  std::string out, err;
};

inline Outcome RunTool(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCli(args, {in, out, err});
  return {status, out.str(), err.str()};
}

struct ShellOutcome {
  int status = -1;  // exit status, or 128 + signal
  std::string out, err;
};

// Runs a shell command line with bromwich-cli as $CLI; out and err go through files in dir.
inline ShellOutcome Shell(const bromwich::test::TempDir& dir, const std::string& line) {
  const std::string command = "CLI=" + std::string(BROMWICH_CLI_PATH) + "; " + line + " >" +
                              dir.File("stdout") + " 2>" + dir.File("stderr");
  const int raw = std::system(command.c_str());
  ShellOutcome p;
  p.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  p.out = dir.ReadBytes("stdout");
  p.err = dir.ReadBytes("stderr");
  return p;
}

}  // namespace bromwich::cli::test
