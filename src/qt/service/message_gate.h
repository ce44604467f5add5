#pragma once
// A message that a run waits on: the worker hands the text to the windows and blocks until the
// window thread dismisses it or the service ends. While it waits, the worker serves what the
// windows ask to look at (the memory browser's snapshots).

#include <condition_variable>
#include <functional>
#include <mutex>

#include "language/text/text.h"

namespace bromwich {

class MessageGate {
 public:
  // Shows `message` through `show` and waits for Dismiss or Release; `serve` runs, on the
  // waiting thread, whenever Wake was called meanwhile. Returns at once once released.
  void Wait(const Text& message, const std::function<void(const Text&)>& show,
            const std::function<void()>& serve);
  // Ends the current wait (window thread).
  void Dismiss();
  // Ends the current wait and every later one at once (the service ends).
  void Release();
  // Lets a waiting worker run `serve` (window thread).
  void Wake();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool waiting_ = false;
  bool dismissed_ = false;
  bool released_ = false;
  bool woken_ = false;
};

}  // namespace bromwich
