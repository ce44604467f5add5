// The calculator window during a sample generation on the run service: the running panel, the
// meter and Stop.

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "calculator/progress_meter.h"
#include "gui/calculator_fixture.h"
#include "transform/core/sample_generation.h"

namespace bromwich::test {
namespace {

class CalculatorGenerationTest : public CalculatorTest {
 protected:
  // Starts a generation of N samples as the transform window does; its outcome once it ends.
  void Generate(int n) {
    TransformParams params;
    params.WordNumber = static_cast<std::int16_t>(n);
    service.Generate({}, params, std::make_shared<Channels>(),
                     [this](GenerationOutcome o, std::shared_ptr<const Channels>) { outcome = o; });
  }

  std::optional<GenerationOutcome> outcome;
};

TEST_F(CalculatorGenerationTest, StopEndsTheGenerationBeforeItsNextSample) {
  // Long enough that the generation is still running when its running look shows.
  const QString program = QStringLiteral("s=0\nFor i=1 To 5000\ns=s+i\nNext\nreturn s/p\nend\n");
  SetProgram(program);
  Generate(4096);
  ASSERT_TRUE(WaitFor([this] { return !Find<QWidget>("PrgRningBox")->isHidden(); }));
  EXPECT_TRUE(Find<QWidget>("ProgramButtons")->isHidden());
  EXPECT_TRUE(Find<QWidget>("kai")->isHidden());
  EXPECT_TRUE(Find<QPlainTextEdit>("ProgramText")->isReadOnly());
  // The meter was prepared for N/2 steps and shows progress.
  ASSERT_TRUE(WaitFor([this] { return Find<ProgressMeter>("Meter")->Progress() > 0; }));
  EXPECT_EQ(Find<ProgressMeter>("Meter")->Total(), 2048);
  Find<QPushButton>("ButtonStop")->click();
  Settle();
  EXPECT_EQ(outcome, GenerationOutcome::Stopped);
  EXPECT_TRUE(waits.empty());
  EXPECT_TRUE(Find<QWidget>("PrgRningBox")->isHidden());
  EXPECT_FALSE(Find<QWidget>("ProgramButtons")->isHidden());
  EXPECT_FALSE(Find<QWidget>("kai")->isHidden());
  EXPECT_FALSE(Find<QPlainTextEdit>("ProgramText")->isReadOnly());
  EXPECT_EQ(ProgramText(), program);
}

TEST_F(CalculatorGenerationTest, AShortGenerationLeavesTheWindowAsItIs) {
  SetProgram(QStringLiteral("return 1/(p+1)\nend\n"));
  bool lookSeen = false;
  QObject::connect(&service, &RunService::displayChanged, &window, [&](const DisplayDelta&) {
    lookSeen = lookSeen || !Find<QWidget>("PrgRningBox")->isHidden();
  });
  Generate(256);
  Settle();
  EXPECT_EQ(outcome, GenerationOutcome::Succeeded);
  EXPECT_FALSE(lookSeen);
  EXPECT_FALSE(Find<QWidget>("ProgramButtons")->isHidden());
}

TEST_F(CalculatorGenerationTest, AProgramThatNeverEndsItsSampleIsStoppedAfterTheGraceTime) {
  SetProgram(QStringLiteral("x=0\nDo\nx=x+1\nLoop\nreturn x\nend\n"));
  Generate(256);
  RunEventsFor(20);
  QElapsedTimer clock;
  clock.start();
  Find<QPushButton>("ButtonStop")->click();
  Settle();
  EXPECT_GE(clock.elapsed(), 450);
  EXPECT_EQ(outcome, GenerationOutcome::Stopped);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0].text, QStringLiteral("実行時異常終了\nプログラム実行中断"));
  // The stop belonged to that generation: the next run is not stopped by it.
  SetProgram(QStringLiteral("return 3\nend\n"));
  ClickAndSettle("ButtonPrgRun");
  EXPECT_EQ(Kai(), QStringLiteral("Result=3"));
}

}  // namespace
}  // namespace bromwich::test
