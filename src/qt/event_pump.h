#pragma once
// The one place where the GUI lets pending events run. The cores ask for it often (before every
// program line, every sample, every plotted point); the pump runs Qt's event processing at most
// once per interval, so the windows stay responsive and runs stay fast. Controls that keep what
// they show until events run attach themselves; the pump has them push it to the screen first.

#include <cstdint>
#include <functional>
#include <vector>

namespace bromwich {

// Something that holds what it shows and pushes it to its widgets on request.
class PumpFlush {
 public:
  // Pushes what it holds to the widgets now.
  virtual void FlushToScreen() = 0;
  // Called as the pump is about to run events; by default the same as FlushToScreen.
  virtual void FlushOnPump() { FlushToScreen(); }
  // Whether what it holds keeps user input waiting (in the queue, not lost) this time.
  virtual bool HoldsUserInput() const { return false; }

 protected:
  ~PumpFlush() = default;
};

// Where the pump reads the time, in nanoseconds of a monotonic clock: precise, and coarse (the
// same clock at its last tick, cheaper). Tests give a clock of their own.
struct PumpClock {
  std::int64_t (*precise)();
  std::int64_t (*coarse)();
};
PumpClock SystemPumpClock();

class EventPump {
 public:
  explicit EventPump(int intervalMs = 10, PumpClock clock = SystemPumpClock());
  // Runs pending events when the interval has passed since the last run. Asked before every
  // program line: the clock is read only every few calls, as many as take well under the
  // interval (one call at a time as soon as calls are slow).
  void Pump() {
    if (--callsToCheck_ <= 0) Check();
  }
  // Pushes what the attached controls hold to the screen, then runs pending events now (after a
  // state change the user must see at once); user input waits while a control holds it.
  void PumpNow();
  // Pushes everything the attached controls hold to their widgets without running events.
  void Flush();
  int RunCount() const { return runs_; }

  void Attach(PumpFlush* flush);
  void Detach(PumpFlush* flush);

 private:
  void Check();
  // Whether user input must wait.
  bool FlushOnPump();
  void ForEachAttached(const std::function<void(PumpFlush&)>& action);

  static constexpr int kMaxStride = 8;
  PumpClock clock_;
  std::int64_t nextRunNs_ = 0;
  std::int64_t intervalNs_;
  std::int64_t lastCheckNs_ = 0;
  int stride_ = 1;  // calls between two readings of the clock
  int callsToCheck_ = 1;
  int runs_ = 0;
  std::vector<PumpFlush*> flushes_;
};

}  // namespace bromwich
