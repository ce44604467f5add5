#pragma once
// Ctrl+C during a run or a generation asks the work to stop (the executor before its next line,
// the generation before its next sample) instead of killing the process. The previous handler
// comes back afterwards.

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
