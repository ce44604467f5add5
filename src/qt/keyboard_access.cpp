/*
 * Adds keyboard shortcuts to a window, its buttons and its actions; the QShortcut objects are
 * children of the window and go away with it.
 */
#include "qt/keyboard_access.h"

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace bromwich {

void AddMenuBarKey(QMainWindow& window) {
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
  f10->setObjectName(QStringLiteral("MenuBarKey"));
  QObject::connect(f10, &QShortcut::activated, &window, [&window] {
    QMenuBar* bar = window.menuBar();
    // Takes the first menu that is visible and enabled, so F10 passes over hidden or disabled ones
    // and does nothing when none is left.
    for (QAction* action : bar->actions()) {
      if (action->isVisible() && action->isEnabled()) {
        bar->setActiveAction(action);
        return;
      }
    }
  });
}

void AddButtonKey(QWidget& window, QAbstractButton& button, const QKeySequence& key) {
  auto* shortcut = new QShortcut(key, &window);
  shortcut->setObjectName(button.objectName() + QStringLiteral("Key"));
  // The button is the connection's context, so the key does nothing once the button is destroyed,
  // even if the window lives on.
  QObject::connect(shortcut, &QShortcut::activated, &button, [&window, &button] {
    if (button.isVisibleTo(&window) && button.isEnabled()) button.click();
  });
}

void SetWindowShortcut(QAction* action, const QKeySequence& key) {
  action->setShortcut(key);
  action->setShortcutContext(Qt::WindowShortcut);
}

}  // namespace bromwich
