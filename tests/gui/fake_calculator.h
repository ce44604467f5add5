#pragma once
// A calculator window stand-in for testing the transform window alone: a real session (messages
// dropped), the stop flag, the progress meter and the running state recorded.

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <vector>

#include "calculator/core/calculator_session.h"
#include "qt/window_links.h"

namespace bromwich::test {

class FakeCalculator : public QWidget, public CalculatorWindowCalls {
 public:
  FakeCalculator() { resize(400, 300); }

  void TolvekCliant(TransformWindowCalls* o) override {
    owner = o;
    mTolvek = true;
  }
  CalculatorSession& Session() override { return session; }
  void LoadProgramText(const Text& program) override { session.SetProgramText(program); }
  bool GPrgStopFlg() const override { return stop; }
  void ClearGPrgStopFlg() override { stop = false; }
  // Like the real meter, every call lets pending events run (that is how Stop gets through).
  void CalProcMeter(double value, bool initialise) override {
    meter.push_back(initialise ? -value : value);
    ProcessEvents();
  }
  void SetRunning(bool r) override {
    running = r;
    runningSwitches.push_back(r);
  }
  // Every request runs the events (no throttle), then the test's hook.
  void ProcessEvents() override {
    ++events;
    QCoreApplication::processEvents();
    if (onProcessEvents) onProcessEvents();
  }
  bool Busy() const override { return busy; }
  void ShowCalculator() override { show(); }
  void HideCalculator() override { hide(); }

  CalculatorSession session;
  TransformWindowCalls* owner = nullptr;
  bool mTolvek = false;
  bool stop = false;
  bool running = false;
  bool busy = false;
  int events = 0;
  std::vector<double> meter;
  std::vector<bool> runningSwitches;
  std::function<void()> onProcessEvents;
};

}  // namespace bromwich::test
