#pragma once
// The sample generation seen from the run service's worker: its status, meter and running state
// go to the windows through the worker display; Stop is polled from the service's flags.

#include "qt/service/stop_flags.h"
#include "qt/service/worker_display.h"
#include "transform/core/sample_generation.h"

namespace bromwich {

class WorkerGenerationObserver final : public GenerationObserver {
 public:
  WorkerGenerationObserver(WorkerDisplay& display, const StopFlags& stops)
      : display_(display), stops_(stops) {}

  void ShowStatus(TextView text) override { display_.SetStatus(text); }
  void SetRunning(bool running) override { display_.SetGenerating(running); }
  bool StopRequested() override { return stops_.Stopped(); }
  // The service clears its stop request when a request is handed to it.
  void ClearStopRequest() override {}
  void Progress(double value, bool initialise) override { display_.SetMeter(value, initialise); }

 private:
  WorkerDisplay& display_;
  const StopFlags& stops_;
};

}  // namespace bromwich
