#pragma once
// A window's place at start: as the design wants it where the screen has room, else shrunk (not
// below the window's minimum) and moved so that the window and the frame the window manager adds
// lie inside the screen's available area.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace bromwich {

// The client geometry for `wanted` in `area`, with `frame` around the client.
QRect FitIntoArea(const QRect& wanted, const QSize& minimum, const QRect& area,
                  const QMargins& frame);

// The frame a window manager draws, in the window's (device independent) pixels: its real
// frame once the window has been shown, else a title bar and borders of usual size.
QMargins ExpectedFrame(const QWidget& window);

// Moves and resizes the top-level window by FitIntoArea on its screen: where it is, or centred in
// the available area.
void FitOnScreen(QWidget& window, bool centred = false);

}  // namespace bromwich
