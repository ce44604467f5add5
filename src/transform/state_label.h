#pragma once
// A label whose caption shows a state of the transform document (which is the data: the caption
// is never read back for it); it reports clicks for the parameters that are edited through it.

#include <QKeyEvent>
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

  // A label that is clicked to edit its value is reached with Tab too; Space, Enter or F2 then
  // does what the click does.
  void SetKeyboardEditable() {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShadow(QFrame::Sunken);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QLabel::mousePressEvent(event);
    if (onClick) onClick();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (onClick && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
                    key == Qt::Key_F2)) {
      onClick();
      return;
    }
    QLabel::keyPressEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    QLabel::focusInEvent(event);
    setFrameShadow(QFrame::Plain);  // the label with the focus stands out
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLabel::focusOutEvent(event);
    setFrameShadow(QFrame::Sunken);
  }
};

}  // namespace bromwich
