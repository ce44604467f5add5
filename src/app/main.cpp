// The GUI executable: the transform window, which creates the calculator window hidden.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <new>

#include "calculator/calculator_window.h"
#include "service/run_service.h"
#include "transform/core/transform_document.h"
#include "transform/plot_canvas.h"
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

// The widget renders itself: a grab of the screen can come before a new window is exposed.
void SaveWindow(QWidget& window, const QString& path) {
  QCoreApplication::processEvents();
  window.grab().save(path, "PNG");
}

void PointAt(bromwich::PlotCanvas& scrn, double x, double y) {
  const QPointF at = scrn.ToPixel(x, y);
  QMouseEvent move(QEvent::MouseMove, at, scrn.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&scrn, &move);
}

// Lets events run until the service has finished what it was handed.
void WaitForService(const bromwich::RunService& service) {
  while (service.Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// --screenshots DIR: the road a new user takes — "作成" opens the calculator with the
// step-function sample, a test run, "Tolvek実行" generates, inverts and plots — with the pointer
// at t = T/2; the windows are saved as PNG files in DIR, then the program ends.
void DriveScreenshotRoad(TolvekForm& window, FrmCplCal& calculator, const QString& dir) {
  QDir().mkpath(dir);
  window.OpenCalculator();
  calculator.TestRun();
  WaitForService(calculator.Service());
  SaveWindow(calculator, dir + QStringLiteral("/calculator_window.png"));
  calculator.MakeTolvekData();
  WaitForService(calculator.Service());
  window.ZOrder();
  PointAt(window.Scrn(), 64, 0.0);
  SaveWindow(window, dir + QStringLiteral("/transform_window.png"));
  window.close();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bromwich"));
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
    if (const qsizetype i = args.indexOf(QStringLiteral("--screenshots"));
        i > 0 && i + 1 < args.size()) {
      QTimer::singleShot(500, &window, [&window, calculator, dir = args[i + 1]] {
        DriveScreenshotRoad(window, *calculator, dir);
      });
    }
    return QApplication::exec();
  } catch (const std::bad_alloc&) {
    std::fputs("bromwich: out of memory\n", stderr);
    return 1;
  }
}
