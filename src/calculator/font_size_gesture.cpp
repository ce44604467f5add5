/*
 * Watches the mouse events of one widget and steps the font size of a target, which may be the
 * same widget. A press stores the modifiers and the trigger event uses them, so the keys held at
 * the press decide the direction.
 */
#include "calculator/font_size_gesture.h"

#include <QMouseEvent>
#include <QWidget>

#include "calculator/core/font_step.h"

namespace bromwich {

namespace {

// The Shift-state bits: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftBits(Qt::KeyboardModifiers modifiers) {
  int bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= 1;
  if (modifiers & Qt::ControlModifier) bits |= 2;
  if (modifiers & Qt::AltModifier) bits |= 4;
  return bits;
}

}  // namespace

FontSizeGesture::FontSizeGesture(QWidget* target, QWidget* source, QEvent::Type trigger)
    : QObject(target), target_(target), trigger_(trigger) {
  source->installEventFilter(this);
}

void FontSizeGesture::Step() {
  QFont font = target_->font();
  // pointSize() is -1 for a font sized in pixels; the step then starts from
  // kSmallestStepFontPoints.
  const int points = font.pointSize() > 0 ? font.pointSize() : kSmallestStepFontPoints;
  font.setPointSize(StepFontSize(points, shiftOnly_));
  target_->setFont(font);
}

bool FontSizeGesture::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress) {
    lastShift_ = ShiftBits(static_cast<QMouseEvent*>(event)->modifiers());
    // Compared as a whole: Shift with Ctrl gives 3 and does not count as Shift alone.
    shiftOnly_ = lastShift_ == 1;
  } else if (type == trigger_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Step();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace bromwich
