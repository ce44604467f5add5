#pragma once
// The message pane `MessageBase` with its text `MessageBox`: a message waits on it until the user
// double-clicks it, presses Enter or Esc while it has the focus, or clicks its × button; a message
// that comes while another waits is shown after it, so none is lost. The pane never blocks:
// whoever waits for a message is told when it is dismissed.

#include <QFrame>
#include <deque>
#include <functional>

class QLabel;
class QToolButton;

namespace bromwich {

class MessagePane : public QFrame {
  Q_OBJECT

 public:
  explicit MessagePane(QWidget* parent);

  // Puts `text` up to wait (after the messages that wait already).
  void Show(const QString& text);
  // What a double-click on the message does: the message shown is dismissed, the next comes up.
  void Dismiss();
  bool WaitingForUser() const { return !waits_.empty(); }
  QString Text() const;
  void SetBackColor(const QColor& background);

  // Called when a message starts to wait (the pane is up). Tests answer the wait through it.
  void SetWaitHook(std::function<void()> hook) { hook_ = std::move(hook); }
  // Called when the message shown has been dismissed.
  void SetDismissed(std::function<void()> dismissed) { dismissed_ = std::move(dismissed); }
  // Called when the first wait starts (true) and when the last one ends (false).
  void SetWaitingChanged(std::function<void(bool)> changed) { changed_ = std::move(changed); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Present(const QString& text);
  void Close();

  QLabel* messageBox_;
  QToolButton* closeButton_ = nullptr;
  std::deque<QString> waits_;
  std::function<void()> hook_;
  std::function<void()> dismissed_;
  std::function<void(bool)> changed_;
};

}  // namespace bromwich
