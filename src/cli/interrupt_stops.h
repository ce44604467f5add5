#pragma once
// While an object of this class lives, Ctrl+C (SIGINT), SIGTERM and SIGHUP ask the running work
// to stop (it then ends as a failed run, with its message) instead of killing the process; the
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
