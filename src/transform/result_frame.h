#pragma once
// The result frame Frame3 "計算結果": the result text Text1 with its Hide button, the file button
// and the edit switch; the frame is dragged with the mouse.

#include <QFrame>
#include <QPoint>
#include <functional>
#include <string>

#include "language/text/text.h"

class QCheckBox;
class QPushButton;
class QPlainTextEdit;

namespace bromwich {

class ResultFrame : public QFrame {
  Q_OBJECT

 public:
  explicit ResultFrame(QWidget* parent = nullptr);

  QPlainTextEdit& Text1() const { return *text1_; }
  // Text1 receives the text now when the frame is shown, else when it is next shown: laying out
  // thousands of lines nobody looks at would slow every run down.
  void SetResultText(const Text& text);
  // The same with the text as UTF-8 bytes (converted only when Text1 takes it).
  void SetResultBytes(std::string utf8);
  // The same with the bytes made only when Text1 takes them or the text is asked for: a result
  // nobody reads costs nothing.
  void SetResultBuilder(std::function<std::string()> build);
  // The text Text1 holds or will hold.
  QString ResultText() const;
  QPushButton& Command3() const { return *command3_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPlainTextEdit* text1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command3_ = nullptr;
  QCheckBox* check1_ = nullptr;
  void TakePending();

  void Build() const;

  mutable std::string pending_;  // UTF-8
  mutable std::function<std::string()> build_;
  bool hasPending_ = false;
  QPoint dragOrigin_;
  bool shiftOnly_ = false;
};

}  // namespace bromwich
