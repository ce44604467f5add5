#pragma once
// What the calculator's panels share in building their controls: a button with its name and
// tool tip, a place given in twips, a back colour.

#include <QPushButton>
#include <QWidget>

#include "calculator/core/twips.h"

namespace bromwich {

inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                               const QString& toolTip) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  if (!toolTip.isEmpty()) button->setToolTip(toolTip);
  return button;
}

inline void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                      TwipsToPixels(height));
}

// Back colour of a panel or list.
inline void SetBackColor(QWidget* widget, const QColor& color, QPalette::ColorRole role) {
  QPalette palette = widget->palette();
  palette.setColor(role, color);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace bromwich
