#pragma once
// A continuation of a window's request that runs only while the window still exists: the run
// service hands results back after the request, by which time the window may be gone.

#include <QObject>
#include <QPointer>
#include <utility>

namespace bromwich {

template <typename F>
auto WhileAlive(QObject* context, F f) {
  return [alive = QPointer<QObject>(context), f = std::move(f)](auto&&... args) {
    if (alive) f(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace bromwich
