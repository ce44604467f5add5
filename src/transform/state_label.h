#pragma once
// A label whose caption shows a state of the transform document (which is the data: the caption
// is never read back for it); it reports clicks for the parameters that are edited through it.

#include <QLabel>
#include <functional>

namespace bromwich {

class StateLabel : public QLabel {
  Q_OBJECT

 public:
  explicit StateLabel(const QString& caption = {}, QWidget* parent = nullptr)
      : QLabel(caption, parent) {}

  void SetCaption(const QString& caption) {
    if (caption != text()) setText(caption);
  }
  QString Caption() const { return text(); }
  // The caption compared without regard to case.
  bool Reads(const QString& caption) const {
    return text().compare(caption, Qt::CaseInsensitive) == 0;
  }

  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QLabel::mousePressEvent(event);
    if (onClick) onClick();
  }
};

}  // namespace bromwich
