#pragma once
// Ctrl+C asks the running work to stop (the console's stop request, polled by the executor and
// the loops over samples or times) instead of killing the process; the previous handler comes
// back afterwards.

#include <csignal>

namespace bromwich::cli {

class InterruptStops {
 public:
  InterruptStops();
  ~InterruptStops();
  InterruptStops(const InterruptStops&) = delete;
  InterruptStops& operator=(const InterruptStops&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace bromwich::cli
