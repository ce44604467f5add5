#include "qt/event_pump.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <ctime>

namespace bromwich {

namespace {

// Monotonic time in ns; the coarse clock costs a fraction of the precise one.
std::int64_t CoarseNowNs() {
#ifdef CLOCK_MONOTONIC_COARSE
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0) {
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  }
#endif
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

EventPump::EventPump(int intervalMs)
    : nextRunNs_(0), intervalNs_(static_cast<std::int64_t>(intervalMs) * 1'000'000) {
  nextRunNs_ = CoarseNowNs() + intervalNs_;
}

void EventPump::Pump() {
  if (CoarseNowNs() >= nextRunNs_) PumpNow();
}

void EventPump::PumpNow() {
  Flush();
  QCoreApplication::processEvents();
  ++runs_;
  nextRunNs_ = CoarseNowNs() + intervalNs_;
}

void EventPump::Flush() {
  // A flush may attach or detach: iterate over a copy.
  if (flushes_.empty()) return;
  const std::vector<PumpFlush*> flushes = flushes_;
  for (PumpFlush* flush : flushes) {
    if (std::find(flushes_.begin(), flushes_.end(), flush) != flushes_.end()) {
      flush->FlushToScreen();
    }
  }
}

void EventPump::Attach(PumpFlush* flush) {
  if (std::find(flushes_.begin(), flushes_.end(), flush) == flushes_.end()) {
    flushes_.push_back(flush);
  }
}

void EventPump::Detach(PumpFlush* flush) { std::erase(flushes_, flush); }

}  // namespace bromwich
