/*
 * Joins a headline chosen by the kind of failure and the given reason, one per line, and shows
 * them through UserDialogs; the answer is ignored, as OK is the only button.
 */
#include "qt/file_messages.h"

namespace bromwich {

void ShowFileFailure(UserDialogs& dialogs, QWidget* parent, FileFailure what,
                     const std::string& reason) {
  const QString headline = what == FileFailure::Open ? QStringLiteral("ファイルを開けません")
                                                     : QStringLiteral("ファイルに書き込めません");
  dialogs.Ask({parent, QString(), headline + QLatin1Char('\n') + QString::fromStdString(reason),
               DialogButtons::Ok,
               what == FileFailure::Open ? DialogIcon::Critical : DialogIcon::Exclamation});
}

}  // namespace bromwich
