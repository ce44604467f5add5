// The GUI executable: the run service, the transform document and the transform window, which
// creates the calculator window hidden.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <new>

#include "app/drive_roads.h"
#include "calculator/calculator_window.h"
#include "qt/japanese_translation.h"
#include "service/run_service.h"
#include "transform/core/transform_document.h"
#include "transform/tolvek_form.h"

namespace {

using bromwich::FrmCplCal;
using bromwich::TolvekForm;

// Running out of memory in any window action ends the program with a message and exit 1,
// instead of an exception through the event loop.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      std::fputs("bromwich: out of memory\n", stderr);
      QCoreApplication::exit(1);
      return false;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  try {
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bromwich"));
    // Settings are kept for a start by the user; the roads that drive the windows keep none.
    const QStringList given = QCoreApplication::arguments();
    if (!given.contains(QStringLiteral("--screenshots")) &&
        !given.contains(QStringLiteral("--close-during"))) {
      QApplication::setOrganizationName(QStringLiteral("Bromwich"));
    }
    bromwich::InstallJapaneseTranslation(app);
    // The session on its worker, and what the transform window shows: both outlive the windows.
    bromwich::RunService service;
    bromwich::TransformDocument document;
    FrmCplCal* calculator = nullptr;
    TolvekForm window(service, document, [&service, &calculator] {
      auto made = std::make_unique<FrmCplCal>(service);
      calculator = made.get();
      return made;
    });
    window.show();
    const QStringList args = QCoreApplication::arguments();
    bool failed = false;  // a road that could not do its work
    if (const qsizetype i = args.indexOf(QStringLiteral("--screenshots"));
        i > 0 && i + 1 < args.size()) {
      QTimer::singleShot(500, &window, [&window, calculator, &failed, dir = args[i + 1]] {
        const QString problem = bromwich::DriveScreenshotRoad(window, *calculator, dir);
        if (problem.isEmpty()) return;
        std::fprintf(stderr, "bromwich: cannot write the screenshots: %s\n",
                     problem.toLocal8Bit().constData());
        failed = true;
      });
    }
    if (const qsizetype i = args.indexOf(QStringLiteral("--close-during"));
        i > 0 && i + 1 < args.size()) {
      if (!bromwich::DriveCloseDuring(window, *calculator, args[i + 1])) {
        std::fputs("bromwich: --close-during takes test-run, generation or message\n", stderr);
        return 2;
      }
    }
    const int status = QApplication::exec();
    return failed ? 1 : status;
  } catch (const std::bad_alloc&) {
    std::fputs("bromwich: out of memory\n", stderr);
    return 1;
  }
}
