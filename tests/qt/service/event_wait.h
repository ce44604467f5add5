#pragma once
// Spins the event loop until a condition holds or a deadline passes: how tests wait for what the
// run service hands back.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <functional>

#include "qt/service/run_service.h"

namespace bromwich::test {

inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Until the service has finished everything it was handed (a waiting message counts as work).
inline bool WaitIdle(const RunService& service, int timeoutMs = 10000) {
  return WaitFor([&service] { return !service.Busy(); }, timeoutMs);
}

// Lets `ms` of events run.
inline void RunEventsFor(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace bromwich::test
