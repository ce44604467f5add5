#pragma once
// A change of a window's look for the length of some work (the window disabled, panels hidden)
// that the user sees, and can act on, only when events run. With a pump it is applied when the
// pump next runs events, and undone at the end only if it was applied: work shorter than one
// pump interval costs no relayout and no repaint. Without a pump it is applied at once.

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

  // On: held until `pump` runs events (at once when pump is null). Off: undone if it was applied.
  void Set(bool on, EventPump* pump);
  bool Applied() const { return applied_; }

  void FlushToScreen() override;

 private:
  void Detach();

  std::function<void(bool)> apply_;
  EventPump* pump_ = nullptr;
  bool wanted_ = false;
  bool applied_ = false;
};

}  // namespace bromwich
