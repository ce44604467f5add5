#pragma once
// Acting from inside a run when events run: a zero timer that fires in the pump's event runs.

#include <QObject>
#include <QTimer>
#include <functional>

#include "qt/event_pump.h"

namespace bromwich::test {

// Calls `action` in the first event run of `pump` that comes at least `runs` runs after now
// (the running look of a window shows from the second run on).
inline void AtEventRun(EventPump& pump, QObject* context, int runs, std::function<void()> action) {
  const int due = pump.RunCount() + runs;
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [&pump, context, due, action = std::move(action), poll]() {
    if (pump.RunCount() < due) {
      QTimer::singleShot(0, context, *poll);
      return;
    }
    action();
    *poll = nullptr;  // ends the cycle of the shared function holding itself
  };
  QTimer::singleShot(0, context, *poll);
}

}  // namespace bromwich::test
