#pragma once
// The result frame Frame3 "計算結果": the result text Text1 with its Hide button, the file button
// and the edit switch; the frame is dragged with the mouse.

#include <QFrame>
#include <QPoint>

class QCheckBox;
class QPushButton;
class QTextEdit;

namespace bromwich {

class ResultFrame : public QFrame {
  Q_OBJECT

 public:
  explicit ResultFrame(QWidget* parent = nullptr);

  QTextEdit& Text1() const { return *text1_; }
  QPushButton& Command3() const { return *command3_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTextEdit* text1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command3_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QPoint dragOrigin_;
  bool shiftOnly_ = false;
};

}  // namespace bromwich
