#pragma once
// A label whose caption holds state: setting a caption that differs from the current one
// reports the change; setting the same caption again changes nothing.

#include <QLabel>
#include <functional>

namespace bromwich {

class StateLabel : public QLabel {
  Q_OBJECT

 public:
  explicit StateLabel(const QString& caption = {}, QWidget* parent = nullptr)
      : QLabel(caption, parent) {}

  void SetCaption(const QString& caption) {
    if (caption == text()) return;
    setText(caption);
    if (onChange) onChange(caption);
  }
  QString Caption() const { return text(); }
  // The caption compared without regard to case.
  bool Reads(const QString& caption) const {
    return text().compare(caption, Qt::CaseInsensitive) == 0;
  }

  std::function<void(const QString&)> onChange;
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QLabel::mousePressEvent(event);
    if (onClick) onClick();
  }
};

}  // namespace bromwich
