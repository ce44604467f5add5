#pragma once
// Qt's own texts (the buttons and labels of the file dialogs and message boxes) in Japanese, as
// every other text of the windows is: Qt's translation from the system's Qt translations.

class QCoreApplication;

namespace bromwich {

// Installs Qt's Japanese translation on the application; false when it is not installed (the
// dialogs then stay in English).
bool InstallJapaneseTranslation(QCoreApplication& application);

}  // namespace bromwich
