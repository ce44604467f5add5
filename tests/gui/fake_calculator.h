#pragma once
// A calculator window stand-in for testing the transform window alone: the real run service
// (its messages recorded and dismissed at once), busy on request.

#include <QWidget>
#include <vector>

#include "qt/service/run_service.h"
#include "qt/window_links.h"

namespace bromwich::test {

class FakeCalculator : public QWidget, public CalculatorWindowCalls {
 public:
  explicit FakeCalculator(RunService& runService) : service(runService) {
    resize(400, 300);
    QObject::connect(&service, &RunService::messageRaised, this, [this](const Text& message) {
      messages.push_back(message);
      service.DismissMessage();
    });
  }

  void TolvekCliant(TransformWindowCalls* o) override {
    owner = o;
    mTolvek = true;
  }
  void LoadProgramText(const Text& program) override { service.SetProgramText(program); }
  bool Busy() const override { return busy || !service.Idle(); }
  void ShowCalculator() override { show(); }
  void HideCalculator() override { hide(); }

  RunService& service;
  TransformWindowCalls* owner = nullptr;
  bool mTolvek = false;
  bool busy = false;
  std::vector<Text> messages;
};

}  // namespace bromwich::test
