#include "cli/interrupt_stops.h"

#include "cli/console_display.h"

namespace bromwich::cli {

namespace {

extern "C" void OnStopSignal(int) { RequestConsoleStop(); }

}  // namespace

InterruptStops::InterruptStops() {
  ClearConsoleStop();
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t k = 0; k < std::size(kSignals); ++k) {
    sigaction(kSignals[k], &action, &previous_[k]);
  }
}

InterruptStops::~InterruptStops() {
  for (std::size_t k = 0; k < std::size(kSignals); ++k) {
    sigaction(kSignals[k], &previous_[k], nullptr);
  }
  ClearConsoleStop();
}

}  // namespace bromwich::cli
