#include "app/drive_roads.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include "calculator/calculator_window.h"
#include "service/run_service.h"
#include "transform/plot_canvas.h"
#include "transform/tolvek_form.h"

namespace bromwich {

namespace {

// The widget renders itself: a grab of the screen can come before a new window is exposed.
void SaveWindow(QWidget& window, const QString& path) {
  QCoreApplication::processEvents();
  window.grab().save(path, "PNG");
}

void PointAt(PlotCanvas& scrn, double x, double y) {
  const QPointF at = scrn.ToPixel(x, y);
  QMouseEvent move(QEvent::MouseMove, at, scrn.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&scrn, &move);
}

// Lets events run until the service has finished what it was handed.
void WaitForService(const RunService& service) {
  while (service.Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

constexpr int kCloseAfterMs = 300;

}  // namespace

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

bool DriveCloseDuring(TolvekForm& window, FrmCplCal& calculator, const QString& road) {
  const bool message = road == QStringLiteral("message");
  if (!message && road != QStringLiteral("test-run") && road != QStringLiteral("generation")) {
    return false;
  }
  window.OpenCalculator();
  calculator.LoadProgramText(message ? U"x=1/0\r\nreturn x\r\nend\r\n"
                                     : U"x=0\r\nDo\r\nx=x+1\r\nLoop\r\nreturn x\r\nend\r\n");
  calculator.ProgramChosen(U"close-during");  // a close without the question on a changed text
  if (road == QStringLiteral("generation")) {
    calculator.MakeTolvekData();
  } else {
    calculator.TestRun();
  }
  QTimer::singleShot(kCloseAfterMs, &window, [&window] { window.close(); });
  return true;
}

}  // namespace bromwich
