/*
 * Keeps a queue of messages in waits_ and shows the front one until the user closes it. Show
 * appends a text and presents it only if nothing was waiting; Dismiss removes the front one and
 * presents the next. changed_ hears true when the queue starts to fill and false once it is empty,
 * not for the messages between, while hook_ runs after each message that Show or Dismiss presents.
 */
#include "calculator/message_pane.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace bromwich {

namespace {

constexpr int kPaneWidth = 300;

}  // namespace

MessagePane::MessagePane(QWidget* parent) : QFrame(parent), messageBox_(new QLabel(this)) {
  setObjectName(QStringLiteral("MessageBase"));
  setToolTip(
      QStringLiteral("ドラッグで移動可能\n"
                     "ダブルクリック，Enter，Esc または × で閉じる"));
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::Box);
  setLineWidth(2);
  messageBox_->setObjectName(QStringLiteral("MessageBox"));
  messageBox_->setWordWrap(true);
  messageBox_->setMargin(6);
  messageBox_->setAutoFillBackground(true);
  // Text such as "a<b" appears as written; the label would otherwise decide by itself whether to
  // read it as rich text.
  messageBox_->setTextFormat(Qt::PlainText);
  messageBox_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(messageBox_);
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("MessageClose"));
  close->setText(QStringLiteral("×"));
  close->setToolTip(QStringLiteral("メッセージを閉じる"));
  close->setAutoRaise(true);
  // A click on the button leaves the keyboard focus where it is.
  close->setFocusPolicy(Qt::NoFocus);
  connect(close, &QToolButton::clicked, this, [this] { Close(); });
  closeButton_ = close;
  SetBackColor(QColor(255, 255, 128));
  setFixedWidth(kPaneWidth);
  hide();
}

void MessagePane::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  closeButton_->adjustSize();
  // The button is not in the layout, so it is placed by hand over the message, 2 pixels from the
  // top right corner.
  closeButton_->move(width() - closeButton_->width() - 2, 2);
}

void MessagePane::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      Close();
      return;
    default:
      QFrame::keyPressEvent(event);
  }
}

// What every way of closing does: the waiting message is dismissed, a message that only stays
// up is hidden.
void MessagePane::Close() {
  if (WaitingForUser()) {
    Dismiss();
  } else {
    hide();
  }
}

QString MessagePane::Text() const { return messageBox_->text(); }

void MessagePane::SetBackColor(const QColor& background) {
  QPalette palette = messageBox_->palette();
  palette.setColor(QPalette::Window, background);
  // Set along with the background, so the text colour does not depend on the desktop's theme.
  palette.setColor(QPalette::WindowText, Qt::black);
  messageBox_->setPalette(palette);
}

void MessagePane::Present(const QString& text) {
  messageBox_->setText(text);
  adjustSize();
  show();
  raise();
  setFocus();  // Enter and Esc close it
}

void MessagePane::Show(const QString& text) {
  waits_.push_back(text);
  // A message stays in waits_ while it is on show, so a size of 1 means that this one is first.
  if (waits_.size() > 1) return;
  Present(text);
  if (changed_) changed_(true);
  if (hook_) hook_();
}

void MessagePane::Dismiss() {
  if (waits_.empty()) return;
  waits_.pop_front();
  hide();
  // Runs after the old message is removed and hidden, and before the next appears. With two
  // waiting, the first Dismiss calls dismissed_ and presents the second; the next one calls
  // dismissed_ and then changed_(false).
  if (dismissed_) dismissed_();
  if (!waits_.empty()) {
    Present(waits_.front());
    if (hook_) hook_();
  } else if (changed_) {
    changed_(false);
  }
}

bool MessagePane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == messageBox_ && event->type() == QEvent::MouseButtonDblClick) {
    Close();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace bromwich
