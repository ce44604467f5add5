#pragma once
// Runs bromwich-cli in-process, or in a shell command line as a process of its own, and captures
// its exit status and both output streams.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Starts the real executable with `arguments` (a shell line), its output into the files out and
// err, sends SIGINT after `delayMs` and returns the wait status (-1 when it could not start).
inline int InterruptedRun(const std::string& arguments, const std::string& out,
                          const std::string& err, int delayMs) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const std::string command =
        std::string("exec ") + BROMWICH_CLI_PATH + " " + arguments + " >" + out + " 2>" + err;
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  usleep(static_cast<useconds_t>(delayMs) * 1000);
  kill(child, SIGINT);
  int status = 0;
  return waitpid(child, &status, 0) == child ? status : -1;
}

}  // namespace bromwich::cli::test
