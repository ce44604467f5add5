#pragma once
// The message pane `MessageBase` with its text `MessageBox`: Show() puts a message up and returns
// once the user has double-clicked it. A message shown while another waits is answered first;
// the earlier one comes back afterwards, so no message is lost.

#include <QFrame>
#include <functional>
#include <vector>

class QEventLoop;
class QLabel;

namespace bromwich {

class MessagePane : public QFrame {
  Q_OBJECT

 public:
  explicit MessagePane(QWidget* parent);

  // Shows `text` and waits in a nested event loop until it is dismissed.
  void Show(const QString& text);
  // What a double-click on the message does: ends the newest wait.
  void Dismiss();
  bool WaitingForUser() const { return !waits_.empty(); }
  QString Text() const;
  void SetBackColor(const QColor& background);

  // Called when a wait starts (first wait: before it the pane is up and the controls disabled).
  // Tests answer the wait through it.
  void SetWaitHook(std::function<void()> hook) { hook_ = std::move(hook); }
  // Called when the first wait starts (true) and when the last one ends (false).
  void SetWaitingChanged(std::function<void(bool)> changed) { changed_ = std::move(changed); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Wait {
    QString text;
    QEventLoop* loop = nullptr;
    bool dismissed = false;
  };
  void Present(const QString& text);

  QLabel* messageBox_;
  std::vector<Wait*> waits_;
  std::function<void()> hook_;
  std::function<void(bool)> changed_;
};

}  // namespace bromwich
