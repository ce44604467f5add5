#pragma once
// The sample generation seen from the windows: stop request, progress meter and running panel
// of the calculator window, status text and running state of the transform window.

#include <functional>

#include "qt/window_links.h"
#include "transform/core/sample_generation.h"

namespace bromwich {

class WindowGenerationObserver : public GenerationObserver {
 public:
  // setMainRunning switches the transform window's side of the running state.
  WindowGenerationObserver(CalculatorWindowCalls& calculator, StatusSink& status,
                           std::function<void(bool)> setMainRunning)
      : calculator_(calculator), status_(status), setMainRunning_(std::move(setMainRunning)) {}

  void ShowStatus(TextView text) override { status_.ShowStatus(text); }
  // The stop flag is cleared as the running panel comes up: a Stop pressed from then on, even
  // while the status text is being shown, belongs to this generation and is not cleared again.
  void SetRunning(bool running) override {
    if (running) {
      calculator_.ClearGPrgStopFlg();
      stopClearedAtStart_ = true;
      setMainRunning_(true);
    }
    calculator_.SetRunning(running);
    if (!running) setMainRunning_(false);
  }
  bool StopRequested() override { return calculator_.GPrgStopFlg(); }
  void ClearStopRequest() override {
    if (stopClearedAtStart_) {
      stopClearedAtStart_ = false;
      return;
    }
    calculator_.ClearGPrgStopFlg();
  }
  void Progress(double value, bool initialise) override {
    calculator_.CalProcMeter(value, initialise);
  }
  void ProcessEvents() override { calculator_.ProcessEvents(); }

 private:
  CalculatorWindowCalls& calculator_;
  StatusSink& status_;
  std::function<void(bool)> setMainRunning_;
  bool stopClearedAtStart_ = false;
};

}  // namespace bromwich
