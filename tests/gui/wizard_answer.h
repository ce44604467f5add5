#pragma once
// Answers the import wizard with Ok (or Cancel) as soon as it is shown; gives up after about a
// second, so a test never hangs.

#include <QTimer>

#include "import/import_wizard.h"

namespace bromwich::test {

inline void AnswerWizardWhenShown(ReadFileWisard& wizard, bool ok = true) {
  auto* answer = new QTimer(&wizard);
  int ticks = 0;
  QObject::connect(answer, &QTimer::timeout, answer, [&wizard, ok, answer, ticks]() mutable {
    if (wizard.isVisible()) {
      ok ? wizard.ButtonOkClick() : wizard.ButtonCalcelClick();
    } else if (++ticks < 1000) {
      return;  // not shown yet
    }
    answer->stop();
    answer->deleteLater();
  });
  answer->start(1);
}

}  // namespace bromwich::test
