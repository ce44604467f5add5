#pragma once
// A legend shape of ColorSample: a small circle whose border colour is the colour of a plot.

#include <QPainter>
#include <QWidget>

namespace bromwich {

class ColorSample : public QWidget {
  Q_OBJECT

 public:
  explicit ColorSample(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(16, 16); }

  QColor BorderColor() const { return border_; }
  void SetBorderColor(const QColor& color) {
    border_ = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border_, 2));
    painter.drawEllipse(QRectF(rect()).adjusted(3, 3, -3, -3));
  }

 private:
  QColor border_ = Qt::black;
};

}  // namespace bromwich
