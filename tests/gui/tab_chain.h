#pragma once
// The Tab chain of a window as the user walks it, and the controls that Tab should reach.

#include <QStringList>
#include <QWidget>
#include <vector>

namespace bromwich::test {

// A control Tab stops at, as Qt's Tab chooses it: it takes focus by Tab, is enabled and shown
// within `window`, and hands its focus to no proxy.
inline bool TabStop(const QWidget* widget, const QWidget* window) {
  return (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled() &&
         widget->isVisibleTo(window) && widget->window() == window &&
         widget->focusProxy() == nullptr;
}

// The name of the control a stop stands for: its own, or that of the control it is the focus
// proxy of (the line of an editable combo box).
inline QString TabName(const QWidget* stop) {
  const QWidget* parent = stop->parentWidget();
  if (stop->objectName().isEmpty() && parent != nullptr && parent->focusProxy() == stop) {
    return parent->objectName();
  }
  return stop->objectName();
}

// The names of the stops.
inline QStringList TabNames(const std::vector<QWidget*>& stops) {
  QStringList names;
  for (const QWidget* w : stops) names << TabName(w);
  return names;
}

// The controls from `from` on, in Tab order, until the chain comes back to `from`.
inline std::vector<QWidget*> TabChain(QWidget* window, QWidget* from) {
  std::vector<QWidget*> chain;
  QWidget* w = from;
  do {
    if (TabStop(w, window)) chain.push_back(w);
    w = w->nextInFocusChain();
  } while (w != from && chain.size() < 500);
  return chain;
}

// Every control of `window` that Tab should stop at, in no order.
inline std::vector<QWidget*> TabStops(QWidget* window) {
  std::vector<QWidget*> stops;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (TabStop(w, window)) stops.push_back(w);
  }
  return stops;
}

}  // namespace bromwich::test
