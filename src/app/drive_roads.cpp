#include "app/drive_roads.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include "calculator/calculator_window.h"
#include "service/run_service.h"
#include "transform/core/transform_document.h"
#include "transform/plot_canvas.h"
#include "transform/plot_tools.h"
#include "transform/tolvek_form.h"

namespace bromwich {

namespace {

// The widget renders itself: a grab of the screen can come before a new window is exposed.
// Returns why the file could not be written, or nothing.
QString SaveWindow(QWidget& window, const QString& path) {
  QCoreApplication::processEvents();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return path + QStringLiteral(": ") + file.errorString();
  if (!window.grab().save(&file, "PNG") || !file.flush()) {
    const QString reason = file.errorString();
    file.remove();
    return path + QStringLiteral(": ") + reason;
  }
  return {};
}

// Why dir cannot take the screenshots, or nothing: it is made where it is missing.
QString FolderProblem(const QString& dir) {
  const QFileInfo info(dir);
  if (info.exists() && !info.isDir()) return dir + QStringLiteral(": not a folder");
  if (!QDir().mkpath(dir)) return dir + QStringLiteral(": cannot create the folder");
  return {};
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

QString DriveScreenshotRoad(TolvekForm& window, FrmCplCal& calculator, const QString& dir) {
  QString problem = FolderProblem(dir);
  if (!problem.isEmpty()) {
    window.close();
    return problem;
  }
  window.OpenCalculator();
  calculator.TestRun();
  WaitForService(calculator.Service());
  problem = SaveWindow(calculator, dir + QStringLiteral("/calculator_window.png"));
  if (!problem.isEmpty()) {
    window.close();
    return problem;
  }
  calculator.MakeTolvekData();
  WaitForService(calculator.Service());
  window.ZOrder();
  PointAt(window.Scrn(), 64, 0.0);
  problem = SaveWindow(window, dir + QStringLiteral("/transform_window.png"));
  // Kept at N = 256, inverted again at N = 512, compared with exp(−t), the jump zoomed into.
  PlotTools& tools = window.Tools();
  tools.KeepResult();
  window.Document().SetWordNumber(512);
  calculator.MakeTolvekData();
  WaitForService(calculator.Service());
  window.ZOrder();
  QString error;
  tools.SetReference(QStringLiteral("exp(-t)"), error);
  if (problem.isEmpty())
    problem = SaveWindow(window, dir + QStringLiteral("/transform_compare.png"));
  QDialog& panel = tools.Panel();
  if (auto* box = panel.findChild<QLineEdit*>(QStringLiteral("ReferenceText"))) {
    box->setText(QStringLiteral("exp(-t)"));
  }
  panel.show();
  if (problem.isEmpty()) problem = SaveWindow(panel, dir + QStringLiteral("/curves_panel.png"));
  panel.hide();
  PlotCanvas& scrn = window.Scrn();
  scrn.ZoomToPixels(scrn.ToPixel(0.7 * 512 / 5, 1.25 * window.ResultScale()),
                    scrn.ToPixel(1.5 * 512 / 5, -0.15 * window.ResultScale()));
  PointAt(scrn, 512 / 5.0, 0.5 * window.ResultScale());
  if (problem.isEmpty()) problem = SaveWindow(window, dir + QStringLiteral("/transform_zoom.png"));
  window.close();
  return problem;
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
