#pragma once
// A change of a window's look for the length of some work (the window disabled, panels hidden)
// that the user sees, and can act on, only when events run. With a pump it is applied when the
// pump runs events for the second time since it was asked for, so work shorter than about one
// pump interval costs no relayout and no repaint and the window does not flicker; until then user
// input waits in the queue (never on the window without the look), and a forced flush (a message
// that waits) applies it at once. It is undone at the end only if it was applied. Without a pump
// it is applied at once.

#include <functional>

#include "qt/event_pump.h"

namespace bromwich {

class HeldSwitch final : public PumpFlush {
 public:
  // apply(true) puts the look on, apply(false) takes it off.
  explicit HeldSwitch(std::function<void(bool on)> apply) : apply_(std::move(apply)) {}
  ~HeldSwitch();
  HeldSwitch(const HeldSwitch&) = delete;
  HeldSwitch& operator=(const HeldSwitch&) = delete;

  // On: held as above (applied at once when pump is null). Off: undone if it was applied.
  void Set(bool on, EventPump* pump);
  bool Applied() const { return applied_; }

  void FlushToScreen() override;
  void FlushOnPump() override;
  bool HoldsUserInput() const override { return wanted_ && !applied_; }

 private:
  void Detach();

  std::function<void(bool)> apply_;
  EventPump* pump_ = nullptr;
  bool wanted_ = false;
  bool applied_ = false;
  int pumpsSinceSet_ = 0;
};

}  // namespace bromwich
