#pragma once
// The font-size gesture of the input line, the result label and the program editor: the mouse
// press records whether Shift alone is held; the trigger (a double-click, or a click on the
// result label) then makes the font one point larger, or smaller with Shift (StepFontSize).

#include <QEvent>
#include <QObject>

class QWidget;

namespace bromwich {

class FontSizeGesture : public QObject {
  Q_OBJECT

 public:
  // `target` is the widget whose font changes; events are watched on `source` (the editor's
  // viewport, the label itself). `trigger` is MouseButtonDblClick or MouseButtonRelease.
  FontSizeGesture(QWidget* target, QWidget* source, QEvent::Type trigger);

  bool ShiftOnly() const { return shiftOnly_; }
  int LastShift() const { return lastShift_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Step();

  QWidget* target_;
  QEvent::Type trigger_;
  int lastShift_ = 0;
  bool shiftOnly_ = false;
};

}  // namespace bromwich
