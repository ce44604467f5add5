#pragma once
// While an object of this class lives, Ctrl+C (SIGINT), SIGTERM and SIGHUP ask the running work
// to stop (the console's stop request, polled by the first pass, the analysis, the executor, the
// matrix functions and the loops over samples or times) instead of killing the process; the
// previous handlers come back afterwards.

#include <csignal>

namespace bromwich::cli {

class InterruptStops {
 public:
  InterruptStops();
  ~InterruptStops();
  InterruptStops(const InterruptStops&) = delete;
  InterruptStops& operator=(const InterruptStops&) = delete;

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction previous_[3]{};
};

}  // namespace bromwich::cli
