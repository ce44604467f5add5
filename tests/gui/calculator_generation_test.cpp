// The calculator window during a sample generation: the running panel, the meter and Stop, with
// the generation of the transform core driving it as the transform window does.

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include "calculator/core/calculator_session.h"
#include "gui/calculator_fixture.h"
#include "gui/event_runs.h"
#include "transform/core/sample_generation.h"

namespace bromwich::test {
namespace {

// The transform window's side of a generation, reduced to the calculator calls it makes.
class CalculatorObserver : public GenerationObserver {
 public:
  explicit CalculatorObserver(CalculatorWindowCalls& calculator) : calculator_(calculator) {}
  void ShowStatus(TextView status) override { statuses.emplace_back(status); }
  void SetRunning(bool running) override { calculator_.SetRunning(running); }
  bool StopRequested() override { return calculator_.GPrgStopFlg(); }
  void ClearStopRequest() override { calculator_.ClearGPrgStopFlg(); }
  void Progress(double value, bool initialise) override {
    calculator_.CalProcMeter(value, initialise);
  }
  void ProcessEvents() override { calculator_.ProcessEvents(); }

  std::vector<Text> statuses;

 private:
  CalculatorWindowCalls& calculator_;
};

class CalculatorGenerationTest : public CalculatorTest {
 protected:
  GenerationOutcome Generate(int n) {
    params.WordNumber = static_cast<std::int16_t>(n);
    return GenerateSampleData(params, channels, window.Session().GenerationProgram(), observer);
  }

  TransformParams params;
  Channels channels{};
  CalculatorObserver observer{window};
};

TEST_F(CalculatorGenerationTest, StopEndsTheGenerationBeforeItsNextSample) {
  // Long enough that the generation is still running when its running look shows.
  const QString program = QStringLiteral("s=0\nFor i=1 To 5000\ns=s+i\nNext\nreturn s/p\nend\n");
  SetProgram(program);
  bool runningPanelShown = false;
  AtEventRun(*window.Pump(), &window, 2, [&] {
    runningPanelShown = !Find<QWidget>("PrgRningBox")->isHidden() &&
                        Find<QWidget>("ProgramButtons")->isHidden() &&
                        Find<QWidget>("kai")->isHidden();
    Find<QPushButton>("ButtonStop")->click();
  });
  EXPECT_EQ(Generate(4096), GenerationOutcome::Stopped);
  EXPECT_TRUE(runningPanelShown);
  EXPECT_TRUE(waits.empty());
  EXPECT_EQ(observer.statuses.back(), Text(kStatusStopped));
  EXPECT_FALSE(window.GPrgStopFlg());
  EXPECT_FALSE(Find<QWidget>("ProgramButtons")->isHidden());
  EXPECT_FALSE(Find<QWidget>("kai")->isHidden());
  EXPECT_EQ(ProgramText(), program);
}

TEST_F(CalculatorGenerationTest, AProgramThatNeverEndsItsSampleIsStoppedAfterTheGraceTime) {
  SetProgram(QStringLiteral("x=0\nDo\nx=x+1\nLoop\nreturn x\nend\n"));
  QTimer::singleShot(20, &window, [&] { Find<QPushButton>("ButtonStop")->click(); });
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(Generate(256), GenerationOutcome::Stopped);
  EXPECT_GE(clock.elapsed(), FrmCplCal::kGenerationStopGraceMs);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0].text, QStringLiteral("実行時異常終了\nプログラム実行中断"));
  EXPECT_EQ(observer.statuses.back(), Text(kStatusStopped));
  // The stop belonged to that generation: the next run is not stopped by it.
  EXPECT_FALSE(window.GPrgStopFlg());
  SetProgram(QStringLiteral("return 3\nend\n"));
  Find<QPushButton>("ButtonPrgRun")->click();
  EXPECT_EQ(Kai(), QStringLiteral("Result=3"));
}

}  // namespace
}  // namespace bromwich::test
