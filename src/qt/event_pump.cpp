#include "qt/event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <ctime>

namespace bromwich {

namespace {

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The same clock as steady_clock on Linux, read at its last tick (a few ms behind at most) for a
// fraction of the cost; the precise clock where there is none.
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

PumpClock SystemPumpClock() { return PumpClock{NowNs, CoarseNowNs}; }

EventPump::EventPump(int intervalMs, PumpClock clock)
    : clock_(clock), intervalNs_(static_cast<std::int64_t>(intervalMs) * 1'000'000) {
  lastCheckNs_ = clock_.precise();
  nextRunNs_ = lastCheckNs_ + intervalNs_;
}

// The stride doubles while the calls between two readings take less than a fortieth of the
// interval and drops to one call when they take more than a tenth.
void EventPump::Check() {
  const std::int64_t now = clock_.coarse();
  const std::int64_t sinceCheck = now - lastCheckNs_;
  lastCheckNs_ = now;
  if (sinceCheck > intervalNs_ / 10) {
    stride_ = 1;
  } else if (sinceCheck < intervalNs_ / 40 && stride_ < kMaxStride) {
    stride_ *= 2;
  }
  callsToCheck_ = stride_;
  if (now >= nextRunNs_) PumpNow();
}

void EventPump::PumpNow() {
  const bool holdInput = FlushOnPump();
  QCoreApplication::processEvents(holdInput ? QEventLoop::ExcludeUserInputEvents
                                            : QEventLoop::AllEvents);
  ++runs_;
  lastCheckNs_ = clock_.precise();
  nextRunNs_ = lastCheckNs_ + intervalNs_;
}

void EventPump::Flush() {
  ForEachAttached([](PumpFlush& flush) { flush.FlushToScreen(); });
}

bool EventPump::FlushOnPump() {
  bool holdInput = false;
  ForEachAttached([&holdInput](PumpFlush& flush) {
    flush.FlushOnPump();
    holdInput = holdInput || flush.HoldsUserInput();
  });
  return holdInput;
}

// A flush may attach or detach: iterate over a copy.
void EventPump::ForEachAttached(const std::function<void(PumpFlush&)>& action) {
  if (flushes_.empty()) return;
  const std::vector<PumpFlush*> flushes = flushes_;
  for (PumpFlush* flush : flushes) {
    if (std::find(flushes_.begin(), flushes_.end(), flush) != flushes_.end()) action(*flush);
  }
}

void EventPump::Attach(PumpFlush* flush) {
  if (std::find(flushes_.begin(), flushes_.end(), flush) == flushes_.end()) {
    flushes_.push_back(flush);
  }
}

void EventPump::Detach(PumpFlush* flush) { std::erase(flushes_, flush); }

}  // namespace bromwich
