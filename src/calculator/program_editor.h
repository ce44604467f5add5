#pragma once
// The program editor `ProgramText`: a plain-text editor with the line numbers in a margin, the
// language coloured (keywords, functions, constants, numbers, comments), a fixed-pitch font that
// renders Japanese, a marked line (the failing one), and Ctrl+wheel, Ctrl+= and Ctrl+- for the
// font size beside the design's double-click gesture.

#include <QPlainTextEdit>

namespace bromwich {

class ProgramEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ProgramEditor(QWidget* parent = nullptr);

  // Marks line `line` (from 0) and scrolls to it; -1 takes the mark away.
  void MarkLine(int line);
  int MarkedLine() const { return markedLine_; }
  int LineNumberWidth() const;
  // The font one step larger (steps > 0) or smaller, between 6 and 40 points.
  void StepFont(int steps);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class LineNumbers;
  void PaintLineNumbers(QPaintEvent* event);
  void UpdateMargin();
  void ShowMark();

  QWidget* lineNumbers_;
  int markedLine_ = -1;
};

}  // namespace bromwich
