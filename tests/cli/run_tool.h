#pragma once
// Runs bromwich-cli in-process and captures its exit status and both output streams.

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"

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

}  // namespace bromwich::cli::test
