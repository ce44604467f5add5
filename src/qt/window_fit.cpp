/*
 * Computes a client rectangle that keeps a top-level window and its frame within the screen's
 * available area, then applies it. FitOnScreen estimates the frame with ExpectedFrame and passes
 * it to FitIntoArea, which is plain arithmetic on rectangles. Where the room is smaller than the
 * window's minimum size, the minimum wins.
 */
#include "qt/window_fit.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace bromwich {

namespace {

// A usual title bar and border, in device pixels: they do not grow with the scale factor.
constexpr int kTitleBar = 32;
constexpr int kBorder = 6;

// With high below low the window is larger than the room; std::clamp is undefined there, so the
// low edge wins.
int Clamp(int value, int low, int high) { return high < low ? low : std::clamp(value, low, high); }

}  // namespace

QRect FitIntoArea(const QRect& wanted, const QSize& minimum, const QRect& area,
                  const QMargins& frame) {
  const QSize room = area.marginsRemoved(frame).size();
  const QSize size(std::max(minimum.width(), std::min(wanted.width(), room.width())),
                   std::max(minimum.height(), std::min(wanted.height(), room.height())));
  const int left = area.left() + frame.left();
  const int top = area.top() + frame.top();
  // QRect::right() is left + width − 1, hence the + 1: with right() 1919 and a border of 6, a
  // client 800 wide goes no further than x = 1114.
  const QPoint at(Clamp(wanted.x(), left, area.right() - frame.right() - size.width() + 1),
                  Clamp(wanted.y(), top, area.bottom() - frame.bottom() - size.height() + 1));
  return QRect(at, size);
}

QMargins ExpectedFrame(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  if (window.isVisible() && outer != inner) {
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
  }
  const QScreen* screen = window.screen();
  const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
  // Rounded up so that the scaled frame does not come out too small: 32 at a ratio of 1.5 gives
  // 22.
  const auto logical = [ratio](int device) { return static_cast<int>(std::ceil(device / ratio)); };
  return QMargins(logical(kBorder), logical(kTitleBar), logical(kBorder), logical(kBorder));
}

void FitOnScreen(QWidget& window, bool centred) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = ExpectedFrame(window);
  QRect fitted = FitIntoArea(window.geometry(), window.minimumSize(), area, frame);
  if (centred) {
    fitted.moveCenter(area.marginsRemoved(frame).center());
    // Centring can push an oversized window past the top left; its own size as the minimum keeps
    // the size while the position is corrected.
    fitted = FitIntoArea(fitted, fitted.size(), area, frame);
  }
  window.resize(fitted.size());
  // move() places the frame's corner, while fitted describes the client.
  window.move(fitted.topLeft() - QPoint(frame.left(), frame.top()));
}

}  // namespace bromwich
