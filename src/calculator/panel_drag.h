#pragma once
// Dragging of the calculator's floating panels: a press on a handle records the pointer, a move
// with the left button held moves the panel by the pointer's displacement.

#include <QObject>
#include <QPointF>

class QWidget;

namespace bromwich {

class PanelDrag : public QObject {
  Q_OBJECT

 public:
  // Every handle added moves `panel`; the panel itself is the first handle.
  explicit PanelDrag(QWidget* panel);
  void AddHandle(QWidget* handle);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* panel_;
  QPointF origin_;
};

}  // namespace bromwich
