#include "qt/event_pump.h"

#include <QCoreApplication>

namespace bromwich {

EventPump::EventPump(int intervalMs) : intervalMs_(intervalMs) { clock_.start(); }

void EventPump::Pump() {
  if (clock_.elapsed() >= intervalMs_) PumpNow();
}

void EventPump::PumpNow() {
  QCoreApplication::processEvents();
  ++runs_;
  clock_.restart();
}

}  // namespace bromwich
