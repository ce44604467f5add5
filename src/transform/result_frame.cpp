/*
 * Shows the result text in a frame that the mouse can drag, and puts off the costly work until
 * somebody looks. A new text arrives as bytes or as a function that makes them, and waits in
 * pending_ or build_ with hasPending_ set. TakePending moves it into the editor, called by
 * showEvent or by the setter itself when the frame is visible. ResultText reads a waiting text
 * first, so a caller gets the newest result even while the frame is hidden.
 */
#include "transform/result_frame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "qt/qt_text.h"

namespace bromwich {

ResultFrame::ResultFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Frame3"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  setToolTip(QStringLiteral("計算結果：ドラッグで移動可"));
  auto* caption = new QLabel(QStringLiteral("計算結果"), this);
  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setReadOnly(true);
  text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text1_->setFont(QFont(QStringLiteral("Monospace"), 10));
  // Mouse events over the text go to the editor's viewport, not to the editor itself, so the
  // filter has to sit there.
  text1_->viewport()->installEventFilter(this);
  command1_ = new QPushButton(QStringLiteral("Hide"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command3_ = new QPushButton(QStringLiteral("File Out"), this);
  command3_->setObjectName(QStringLiteral("Command3"));
  command3_->setEnabled(false);  // the result file is written by the files part
  check1_ = new QCheckBox(QStringLiteral("編集"), this);
  check1_->setObjectName(QStringLiteral("Check1"));
  check1_->setToolTip(QStringLiteral("テキスト編集を可能にする"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(caption, 0, 0);
  layout->addWidget(check1_, 0, 1);
  layout->addWidget(command3_, 0, 2);
  layout->addWidget(command1_, 0, 3);
  layout->addWidget(text1_, 1, 0, 1, 4);
  resize(560, 360);

  connect(command1_, &QPushButton::clicked, this, &QWidget::hide);
  connect(check1_, &QCheckBox::clicked, this,
          [this](bool checked) { text1_->setReadOnly(!checked); });
}

void ResultFrame::SetResultText(const Text& text) { SetResultBytes(ToUtf8(text)); }

void ResultFrame::SetResultBytes(std::string utf8) {
  // A builder left from an earlier result is dropped, else Build would replace these bytes with
  // the older text.
  build_ = nullptr;
  pending_ = std::move(utf8);
  hasPending_ = true;
  if (isVisible()) TakePending();
}

void ResultFrame::SetResultBuilder(std::function<std::string()> build) {
  pending_.clear();
  build_ = std::move(build);
  hasPending_ = true;
  if (isVisible()) TakePending();
}

void ResultFrame::Build() const {
  if (!build_) return;
  // The builder runs at most once: its bytes stay in pending_, and with build_ cleared further
  // calls return at once. Both are mutable because ResultText, a const method, comes here too.
  pending_ = build_();
  build_ = nullptr;
}

void ResultFrame::TakePending() {
  Build();
  text1_->setPlainText(QString::fromStdString(pending_));
  hasPending_ = false;
  pending_.clear();
}

QString ResultFrame::ResultText() const {
  if (!hasPending_) return text1_->toPlainText();
  Build();
  return QString::fromStdString(pending_);
}

void ResultFrame::showEvent(QShowEvent* event) {
  if (hasPending_) TakePending();
  QFrame::showEvent(event);
}

void ResultFrame::mousePressEvent(QMouseEvent* event) {
  dragOrigin_ = event->position().toPoint();
  QFrame::mousePressEvent(event);
}

void ResultFrame::mouseMoveEvent(QMouseEvent* event) {
  // dragOrigin_ is in the frame's own coordinates, so the move brings the pressed spot back under
  // the pointer: pressed at (10, 10) and now at (15, 12), the frame shifts by (5, 2).
  if (event->buttons() & Qt::LeftButton) move(pos() + event->position().toPoint() - dragOrigin_);
  QFrame::mouseMoveEvent(event);
}

// Text1: a press records whether Shift alone is held; a double-click then makes the font one
// point smaller (Shift, above 9 points) or one point larger.
bool ResultFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text1_->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      // Qt reports the second press of a double-click as MouseButtonDblClick, so shiftOnly_ then
      // holds the state of the first press.
      shiftOnly_ = static_cast<QMouseEvent*>(event)->modifiers() == Qt::ShiftModifier;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      QFont font = text1_->font();
      const int size = font.pointSize();
      if (!shiftOnly_) {
        font.setPointSize(size + 1);
      } else if (size > 9) {
        font.setPointSize(size - 1);
      }
      text1_->setFont(font);
    }
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace bromwich
