#pragma once
// The stop signals of bromwich-cli: one set of handlers for the whole process, installed first in
// main. SIGTERM, and SIGINT (Ctrl+C) and SIGHUP where they are not inherited as ignored (as
// background jobs and nohup leave them), end the process at once with exit status 1 and the
// stopped status on standard error, reading included; while an InterruptStops lives they ask
// the running work to stop instead (the console's stop request, polled by the first pass, the
// analysis, the executor, the matrix functions and the loops over samples or times; a signal
// sent twice, as timeout does, is one request). Saves hold them until their temporary file is
// renamed or removed. SIGXFSZ is ignored, so a write beyond the file size limit fails as an error.

namespace bromwich::cli {

void InstallStopSignals();

// A span in which the running work polls the stop request.
class InterruptStops {
 public:
  InterruptStops();
  ~InterruptStops();
  InterruptStops(const InterruptStops&) = delete;
  InterruptStops& operator=(const InterruptStops&) = delete;
};

}  // namespace bromwich::cli
