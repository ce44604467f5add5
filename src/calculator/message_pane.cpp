#include "calculator/message_pane.h"

#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QVBoxLayout>

namespace bromwich {

namespace {

constexpr int kPaneWidth = 300;

}  // namespace

MessagePane::MessagePane(QWidget* parent) : QFrame(parent), messageBox_(new QLabel(this)) {
  setObjectName(QStringLiteral("MessageBase"));
  setToolTip(QStringLiteral("ドラッグで移動可能"));
  setFrameShape(QFrame::Box);
  setLineWidth(2);
  messageBox_->setObjectName(QStringLiteral("MessageBox"));
  messageBox_->setWordWrap(true);
  messageBox_->setMargin(6);
  messageBox_->setAutoFillBackground(true);
  messageBox_->setTextFormat(Qt::PlainText);
  messageBox_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(messageBox_);
  SetBackColor(QColor(255, 255, 128));
  setFixedWidth(kPaneWidth);
  hide();
}

QString MessagePane::Text() const { return messageBox_->text(); }

void MessagePane::SetBackColor(const QColor& background) {
  QPalette palette = messageBox_->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, Qt::black);
  messageBox_->setPalette(palette);
}

void MessagePane::Present(const QString& text) {
  messageBox_->setText(text);
  adjustSize();
  show();
  raise();
}

void MessagePane::Show(const QString& text) {
  Wait wait;
  wait.text = text;
  QEventLoop loop;
  wait.loop = &loop;
  waits_.push_back(&wait);
  Present(text);
  if (waits_.size() == 1 && changed_) changed_(true);
  if (hook_) hook_();
  if (!wait.dismissed) loop.exec();
  waits_.pop_back();
  if (waits_.empty()) {
    if (changed_) changed_(false);
  } else {
    Present(waits_.back()->text);
  }
}

void MessagePane::Dismiss() {
  if (waits_.empty()) return;
  Wait* newest = waits_.back();
  if (newest->dismissed) return;
  newest->dismissed = true;
  newest->loop->quit();
  hide();
}

bool MessagePane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == messageBox_ && event->type() == QEvent::MouseButtonDblClick) {
    if (WaitingForUser()) {
      Dismiss();
    } else {
      hide();
    }
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace bromwich
