#include "qt/held_switch.h"

namespace bromwich {

HeldSwitch::~HeldSwitch() { Detach(); }

void HeldSwitch::Set(bool on, EventPump* pump) {
  if (!on) {
    wanted_ = false;
    Detach();
    if (applied_) {
      applied_ = false;
      apply_(false);
    }
    return;
  }
  if (!wanted_) pumpsSinceSet_ = 0;
  wanted_ = true;
  if (pump == nullptr) {
    FlushToScreen();
    return;
  }
  if (pump_ != pump) {
    Detach();
    pump_ = pump;
    pump_->Attach(this);
  }
}

void HeldSwitch::FlushToScreen() {
  if (!wanted_ || applied_) return;
  applied_ = true;
  apply_(true);
}

// The first pump after the look was asked for only holds user input back.
void HeldSwitch::FlushOnPump() {
  if (!wanted_ || applied_) return;
  if (++pumpsSinceSet_ < 2) return;
  FlushToScreen();
}

void HeldSwitch::Detach() {
  if (pump_ != nullptr) pump_->Detach(this);
  pump_ = nullptr;
}

}  // namespace bromwich
