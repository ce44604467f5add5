// The GUI executable: the transform window, which creates the calculator window hidden.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <memory>

#include "calculator/core/calculator_session.h"
#include "calculator/core/sample_programs.h"
#include "qt/event_pump.h"
#include "transform/tolvek_form.h"

namespace {

// Until the calculator window is part of the build: its session with the step-function sample,
// no window of its own.
class SessionOnlyCalculator : public bromwich::CalculatorWindowCalls {
 public:
  explicit SessionOnlyCalculator(bromwich::EventPump& pump) : pump_(pump) {
    session_.SetProgramText(bromwich::SampleInvText(0));
  }
  void TolvekCliant(bromwich::TransformWindowCalls*) override {}
  bromwich::CalculatorSession& Session() override { return session_; }
  bool GPrgStopFlg() const override { return session_.StopRequested(); }
  void ClearGPrgStopFlg() override { session_.ClearStop(); }
  void CalProcMeter(double, bool) override { pump_.Pump(); }
  void SetRunning(bool) override {}
  void ProcessEvents() override { pump_.Pump(); }
  void ShowCalculator() override {}
  void HideCalculator() override {}

 private:
  bromwich::CalculatorSession session_;
  bromwich::EventPump& pump_;
};

// --screenshots DIR: drives the whole road (open the calculator, generate, invert, plot, point
// at t = T/2) and saves the windows as PNG files in DIR, then ends.
void SaveWindow(QWidget& window, const QString& path) {
  QPixmap shot = window.screen()->grabWindow(window.winId());
  if (shot.isNull()) shot = window.grab();
  shot.save(path, "PNG");
}

void DriveScreenshotRoad(bromwich::TolvekForm& window, const QString& dir) {
  QDir().mkpath(dir);
  window.OpenCalculator();
  window.TolvekDataSet();
  window.ZOrder();
  QCoreApplication::processEvents();
  SaveWindow(window, dir + QStringLiteral("/transform_window.png"));
  QCoreApplication::quit();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Bromwich"));
  bromwich::EventPump pump;
  bromwich::TolvekForm window([&pump] { return std::make_unique<SessionOnlyCalculator>(pump); });
  window.show();
  const QStringList args = QCoreApplication::arguments();
  if (const qsizetype i = args.indexOf(QStringLiteral("--screenshots"));
      i > 0 && i + 1 < args.size()) {
    const QString dir = args[i + 1];
    QTimer::singleShot(500, &window, [&window, dir] { DriveScreenshotRoad(window, dir); });
  }
  return QApplication::exec();
}
