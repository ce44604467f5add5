#include "cli/interrupt_stops.h"

#include <unistd.h>

#include <csignal>

#include "cli/cli_app.h"
#include "cli/console_display.h"

namespace bromwich::cli {

namespace {

volatile std::sig_atomic_t polledSpans = 0;

// The stopped status of the generation, as the stopped commands print it.
constexpr char kStoppedLine[] = "プログラム実行中断\n";

extern "C" void OnStopSignal(int) {
  // A repeated signal (timeout sends one to the child and one to its group) after a stop was
  // asked for: the stopped work is already winding down and says so itself.
  if (polledSpans > 0 || ConsoleStopRequested()) {
    RequestConsoleStop();
    return;
  }
  // Nothing polls the request, and outside a save nothing is left half done.
  [[maybe_unused]] const ssize_t written =
      ::write(STDERR_FILENO, kStoppedLine, sizeof kStoppedLine - 1);
  ::_exit(kExitFailed);
}

void Handle(int signal, bool unlessIgnored) {
  struct sigaction previous {};
  if (unlessIgnored && ::sigaction(signal, nullptr, &previous) == 0 &&
      previous.sa_handler == SIG_IGN) {
    return;
  }
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallStopSignals() {
  Handle(SIGTERM, false);
  Handle(SIGINT, true);
  Handle(SIGHUP, true);
  std::signal(SIGXFSZ, SIG_IGN);
}

InterruptStops::InterruptStops() { polledSpans = polledSpans + 1; }

InterruptStops::~InterruptStops() { polledSpans = polledSpans - 1; }

}  // namespace bromwich::cli
