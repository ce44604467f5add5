#pragma once
// The calculator's controls stand where the design puts them at its size; a larger window gives
// its extra width and height to the controls that can use it (the input line, the result, the
// program frame and its editor), and moves those at the right edge along.

#include <QRect>
#include <vector>

class QWidget;

namespace bromwich {

class GrowingPlaces {
 public:
  enum Growth { Wider = 1, Taller = 2, MovesRight = 4 };

  // Takes the widget's present geometry as its place at the design size.
  void Add(QWidget* widget, int growth);
  // Puts every widget at its place grown by dx and dy pixels (never below the design size).
  void Grow(int dx, int dy) const;

 private:
  struct Place {
    QWidget* widget;
    QRect design;
    int growth;
  };
  std::vector<Place> places_;
};

}  // namespace bromwich
