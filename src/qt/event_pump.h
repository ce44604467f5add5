#pragma once
// The one place where the GUI lets pending events run. The cores ask for it often (before every
// program line, every sample, every plotted point); the pump runs Qt's event processing at most
// once per interval, so the windows stay responsive and runs stay fast.

#include <QElapsedTimer>

namespace bromwich {

class EventPump {
 public:
  explicit EventPump(int intervalMs = 10);
  // Runs pending events when the interval has passed since the last run.
  void Pump();
  // Runs pending events now (after a state change the user must see at once).
  void PumpNow();
  int RunCount() const { return runs_; }

 private:
  QElapsedTimer clock_;
  int intervalMs_;
  int runs_ = 0;
};

}  // namespace bromwich
