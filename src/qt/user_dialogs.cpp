/*
 * Asks the user a question in a modal Qt message box and reports the answer in the program's own
 * terms. Ask translates the requested buttons and icon to Qt's, blocks until the box closes, and
 * maps the result back so that the answer fits the buttons offered.
 */
#include "qt/user_dialogs.h"

#include <QMessageBox>

namespace bromwich {

namespace {

QMessageBox::StandardButtons ButtonsOf(DialogButtons buttons) {
  switch (buttons) {
    case DialogButtons::Ok:
      return QMessageBox::Ok;
    case DialogButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case DialogButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case DialogButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  // Reached only by a value that is none of the enumerators; the box then still has a button to
  // close it.
  return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(DialogIcon icon) {
  switch (icon) {
    case DialogIcon::None:
      return QMessageBox::NoIcon;
    case DialogIcon::Information:
      return QMessageBox::Information;
    case DialogIcon::Question:
      return QMessageBox::Question;
    case DialogIcon::Exclamation:
      return QMessageBox::Warning;
    case DialogIcon::Critical:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

DialogAnswer AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Ok:
      return DialogAnswer::Ok;
    case QMessageBox::Yes:
      return DialogAnswer::Yes;
    case QMessageBox::No:
      return DialogAnswer::No;
    // Whatever is not Ok, Yes or No counts as Cancel.
    default:
      return DialogAnswer::Cancel;
  }
}

}  // namespace

DialogAnswer QtUserDialogs::Ask(const DialogRequest& request) {
  QMessageBox box(IconOf(request.icon), request.title, request.text, ButtonsOf(request.buttons),
                  request.parent);
  const int pressed = box.exec();
  if (request.buttons == DialogButtons::Ok) return DialogAnswer::Ok;
  // A box without a Cancel button must not answer Cancel, so anything but Yes becomes No.
  if (request.buttons == DialogButtons::YesNo && pressed != QMessageBox::Yes) {
    return DialogAnswer::No;
  }
  return AnswerOf(pressed);
}

}  // namespace bromwich
