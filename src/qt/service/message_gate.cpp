/*
 * Holds a thread in Wait until another dismisses its message or releases the gate, and lets Wake
 * have it run serve meanwhile. Release is lasting: later waits return without showing anything.
 */
#include "qt/service/message_gate.h"

namespace bromwich {

void MessageGate::Wait(const Text& message, const std::function<void(const Text&)>& show,
                       const std::function<void()>& serve) {
  std::unique_lock lock(mutex_);
  if (released_) return;
  waiting_ = true;
  dismissed_ = false;
  // show and serve run unlocked, so they may call the gate themselves; waiting_ is already set, so
  // a Dismiss during show counts.
  lock.unlock();
  show(message);
  lock.lock();
  while (!dismissed_ && !released_) {
    changed_.wait(lock, [this] { return dismissed_ || released_ || woken_; });
    if (woken_ && !dismissed_ && !released_) {
      // Cleared before serve runs, so a Wake arriving meanwhile causes another round.
      woken_ = false;
      lock.unlock();
      serve();
      lock.lock();
    }
  }
  waiting_ = false;
}

void MessageGate::Dismiss() {
  std::lock_guard lock(mutex_);
  if (!waiting_) return;
  dismissed_ = true;
  changed_.notify_all();
}

void MessageGate::Release() {
  std::lock_guard lock(mutex_);
  released_ = true;
  changed_.notify_all();
}

void MessageGate::Wake() {
  std::lock_guard lock(mutex_);
  woken_ = true;
  changed_.notify_all();
}

}  // namespace bromwich
