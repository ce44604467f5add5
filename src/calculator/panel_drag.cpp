/*
 * Filters the mouse events of the panel and its added handles and shifts the panel by the
 * pointer's step since the last event.
 */
#include "calculator/panel_drag.h"

#include <QMouseEvent>
#include <QWidget>

namespace bromwich {

PanelDrag::PanelDrag(QWidget* panel) : QObject(panel), panel_(panel) { AddHandle(panel); }

void PanelDrag::AddHandle(QWidget* handle) { handle->installEventFilter(this); }

bool PanelDrag::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    origin_ = static_cast<QMouseEvent*>(event)->globalPosition();
  } else if (event->type() == QEvent::MouseMove) {
    const auto* move = static_cast<QMouseEvent*>(event);
    if (move->buttons() == Qt::LeftButton) {
      // Global positions stay comparable while the panel moves under the pointer.
      const QPointF delta = move->globalPosition() - origin_;
      // Each delta is one step: pointer positions 100, 103, 107 give 3, then 4.
      origin_ = move->globalPosition();
      panel_->move(panel_->pos() + delta.toPoint());
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace bromwich
