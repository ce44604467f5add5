#pragma once
// State of the program run in progress, held by the interpreter context.

namespace bromwich {

struct ProgramRunState {
  int PageRuns = 0;            // nesting of page runs now
  int Ranges = 0;              // nesting of executed line ranges now
  bool Aborted = false;        // the run is ending after a stop or too deep a nesting
  bool DriverRunning = false;  // RunDriver is running (a second request is refused)
};

}  // namespace bromwich
