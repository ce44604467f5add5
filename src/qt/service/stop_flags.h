#pragma once
// The stop requests of the run service, set on the window thread and polled on the worker: the
// Stop button, the end of the service, and the grace that a generation's program gets.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace bromwich {

class StopFlags {
 public:
  // During a generation the program itself is stopped only when it has not finished its sample
  // this long after Stop (the generation stops before its next sample).
  static constexpr std::chrono::milliseconds kGenerationGrace{500};

  void RequestStop() {
    stopAtNs_.store(NowNs(), std::memory_order_relaxed);
    stop_.store(true, std::memory_order_release);
  }
  void Clear() { stop_.store(false, std::memory_order_release); }
  void Shutdown() { shutdown_.store(true, std::memory_order_release); }
  bool ShuttingDown() const { return shutdown_.load(std::memory_order_acquire); }
  bool Stopped() const { return stop_.load(std::memory_order_acquire) || ShuttingDown(); }

  // Whether a running program ends now: at once outside a generation, after the grace inside.
  bool ProgramStopDue(bool generating) const {
    if (ShuttingDown()) return true;
    if (!stop_.load(std::memory_order_acquire)) return false;
    if (!generating) return true;
    return NowNs() - stopAtNs_.load(std::memory_order_relaxed) >=
           std::chrono::nanoseconds(kGenerationGrace).count();
  }

 private:
  static std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  std::atomic<bool> stop_{false};
  std::atomic<bool> shutdown_{false};
  std::atomic<std::int64_t> stopAtNs_{0};
};

}  // namespace bromwich
