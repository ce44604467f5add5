#pragma once
// Calls handed from one thread to another in order. The run service's requests and results pass
// through two of these; the Qt event queue only wakes the receiving thread to empty its mailbox,
// so the hand-over itself is a plain mutex that every thread checker sees.

#include <deque>
#include <functional>
#include <mutex>

namespace bromwich {

class Mailbox {
 public:
  using Call = std::function<void()>;

  void Post(Call call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  // The oldest call, or an empty one when there is none.
  Call Take() {
    std::lock_guard lock(mutex_);
    if (calls_.empty()) return {};
    Call call = std::move(calls_.front());
    calls_.pop_front();
    return call;
  }

 private:
  std::mutex mutex_;
  std::deque<Call> calls_;
};

}  // namespace bromwich
