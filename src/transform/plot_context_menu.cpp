/*
 * Puts a popup of the given actions on the plot through an event filter, which sees context-menu
 * requests before the plot's own handlers do. The filter and its menu are both children of the
 * plot, so they go with it.
 */
#include "transform/plot_context_menu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QObject>
#include <QWidget>

namespace bromwich {

namespace {

class ContextMenuFilter : public QObject {
 public:
  ContextMenuFilter(QWidget& plot, const QList<QAction*>& actions)
      : QObject(&plot), menu_(new QMenu(&plot)) {
    menu_->setObjectName(QStringLiteral("PlotContextMenu"));
    menu_->addActions(actions);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return QObject::eventFilter(watched, event);
    auto* e = static_cast<QContextMenuEvent*>(event);
    if (e->reason() == QContextMenuEvent::Mouse && !(e->modifiers() & Qt::ShiftModifier)) {
      // False passes a plain right click on to the plot itself.
      return false;
    }
    menu_->popup(e->globalPos());
    return true;
  }

 private:
  QMenu* menu_;
};

}  // namespace

void AddPlotContextMenu(QWidget& plot, const QList<QAction*>& actions) {
  plot.setContextMenuPolicy(Qt::DefaultContextMenu);
  plot.installEventFilter(new ContextMenuFilter(plot, actions));
}

}  // namespace bromwich
