#include "cli/interrupt_stops.h"

#include "cli/console_display.h"

namespace bromwich::cli {

namespace {
extern "C" void OnInterrupt(int) { RequestConsoleStop(); }
}  // namespace

InterruptStops::InterruptStops() {
  ClearConsoleStop();
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous_);
}

InterruptStops::~InterruptStops() {
  sigaction(SIGINT, &previous_, nullptr);
  ClearConsoleStop();
}

}  // namespace bromwich::cli
