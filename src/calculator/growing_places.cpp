/*
 * Resizes and moves widgets from the geometry recorded when they were added; Grow starts from that
 * record and not from the present geometry, so repeated calls do not add up.
 */
#include "calculator/growing_places.h"

#include <QWidget>
#include <algorithm>

namespace bromwich {

void GrowingPlaces::Add(QWidget* widget, int growth) {
  places_.push_back({widget, widget->geometry(), growth});
}

void GrowingPlaces::Grow(int dx, int dy) const {
  dx = std::max(dx, 0);
  dy = std::max(dy, 0);
  for (const Place& place : places_) {
    QRect r = place.design;
    if (place.growth & Wider) r.setWidth(r.width() + dx);
    if (place.growth & Taller) r.setHeight(r.height() + dy);
    if (place.growth & MovesRight) r.moveLeft(r.left() + dx);
    place.widget->setGeometry(r);
  }
}

}  // namespace bromwich
