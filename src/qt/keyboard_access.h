#pragma once
// Keyboard ways into a window that its design leaves to the mouse: F10 opens the menu bar's
// first menu, and a shortcut on an action is shown in its menu.

#include <QKeySequence>

class QAbstractButton;
class QAction;
class QWidget;
class QMainWindow;

namespace bromwich {

// F10 on the window (or any of its children) opens its menu bar's first menu.
void AddMenuBarKey(QMainWindow& window);

// The shortcut of an action, active wherever the focus is in its window.
void SetWindowShortcut(QAction* action, const QKeySequence& key);

// A key of the window that clicks the button while it can be clicked (shown and enabled). A
// button's own shortcut would not do: setting its caption resets it.
void AddButtonKey(QWidget& window, QAbstractButton& button, const QKeySequence& key);

}  // namespace bromwich
