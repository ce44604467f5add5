/*
 * Hands the arguments after the program name to RunCli and returns its status; running out of
 * memory becomes a message and exit status 1.
 */
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "cli/interrupt_stops.h"

int main(int argc, char** argv) {
  bromwich::cli::InstallStopSignals();
  // Has to come before the first input or output on the standard streams.
  std::ios::sync_with_stdio(false);
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    return bromwich::cli::RunCli(args, {std::cin, std::cout, std::cerr});
  } catch (const std::bad_alloc&) {
    std::cerr << "bromwich-cli: out of memory\n";
    return 1;
  }
}
