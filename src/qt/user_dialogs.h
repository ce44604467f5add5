#pragma once
// Message boxes and confirmations behind one interface, so tests answer them.

#include <QString>

class QWidget;

namespace bromwich {

enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class DialogIcon { None, Information, Question, Exclamation, Critical };
enum class DialogAnswer { Ok, Cancel, Yes, No };

struct DialogRequest {
  QWidget* parent = nullptr;
  QString title;
  QString text;
  DialogButtons buttons = DialogButtons::Ok;
  DialogIcon icon = DialogIcon::None;
};

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // Shows the request modally and returns the button pressed (closing the box answers Cancel
  // where there is one, else No, else Ok).
  virtual DialogAnswer Ask(const DialogRequest& request) = 0;
};

// The real boxes (QMessageBox).
class QtUserDialogs : public UserDialogs {
 public:
  DialogAnswer Ask(const DialogRequest& request) override;
};

}  // namespace bromwich
