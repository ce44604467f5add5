#pragma once
// Placing a control by a design rectangle given in twips.

#include <QWidget>

#include "calculator/core/twips.h"

namespace bromwich {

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
