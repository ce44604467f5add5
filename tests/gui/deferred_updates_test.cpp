// What the windows hold until events run: the pump's throttle and flush, the held switches of the
// transform window, and the calculator's labels written by a running program.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "calculator/core/calculator_session.h"
#include "gui/calculator_fixture.h"
#include "qt/event_pump.h"
#include "qt/held_switch.h"

namespace bromwich::test {
namespace {

struct CountingFlush final : PumpFlush {
  void FlushToScreen() override { ++flushes; }
  int flushes = 0;
};

// A clock the test moves by hand, so the pump's throttle is checked without timing the machine.
std::int64_t fakeNowNs = 0;
std::int64_t FakeNow() { return fakeNowNs; }
constexpr PumpClock kFakeClock{FakeNow, FakeNow};
constexpr std::int64_t kMs = 1'000'000;

TEST(EventPump, RunsEventsAtMostOncePerIntervalAndFlushesFirst) {
  fakeNowNs = 0;
  EventPump pump(10, kFakeClock);
  CountingFlush flush;
  pump.Attach(&flush);
  bool flushedBeforeEvents = false;
  QTimer::singleShot(0, [&] { flushedBeforeEvents = flush.flushes > 0; });
  // 60 ms of calls 0.1 ms apart: events run every 10 ms (to within the clock readings' stride).
  for (int i = 0; i < 600; ++i) {
    fakeNowNs += kMs / 10;
    pump.Pump();
  }
  EXPECT_GE(pump.RunCount(), 5);
  EXPECT_LE(pump.RunCount(), 6);
  EXPECT_EQ(flush.flushes, pump.RunCount());
  EXPECT_TRUE(flushedBeforeEvents);
  pump.Detach(&flush);
  pump.PumpNow();
  EXPECT_EQ(flush.flushes, pump.RunCount() - 1);
}

TEST(EventPump, SlowCallsAreCheckedOneByOne) {
  // After a burst of quick calls, calls 3 ms apart still run events about every 10 ms.
  fakeNowNs = 0;
  EventPump pump(10, kFakeClock);
  for (int i = 0; i < 100000; ++i) pump.Pump();
  EXPECT_EQ(pump.RunCount(), 0);
  for (int i = 0; i < 33; ++i) {
    fakeNowNs += 3 * kMs;
    pump.Pump();
  }
  EXPECT_GE(pump.RunCount(), 7);
  EXPECT_LE(pump.RunCount(), 9);
}

TEST(HeldSwitch, WithAPumpAppliedOnlyWhenEventsRunAndUndoneOnlyIfApplied) {
  std::vector<bool> applied;
  HeldSwitch held([&](bool on) { applied.push_back(on); });
  EventPump pump;
  held.Set(true, &pump);
  held.Set(false, &pump);  // over before events ran: nothing was shown, nothing to undo
  EXPECT_TRUE(applied.empty());
  held.Set(true, &pump);
  pump.PumpNow();  // the first event run only keeps user input waiting
  EXPECT_TRUE(applied.empty());
  EXPECT_TRUE(held.HoldsUserInput());
  pump.PumpNow();
  pump.PumpNow();
  EXPECT_EQ(applied, (std::vector<bool>{true}));
  EXPECT_FALSE(held.HoldsUserInput());
  held.Set(false, &pump);
  EXPECT_EQ(applied, (std::vector<bool>{true, false}));
  pump.PumpNow();
  EXPECT_EQ(applied.size(), 2u);
  // Without a pump it is applied at once.
  held.Set(true, nullptr);
  EXPECT_EQ(applied.back(), true);
  held.Set(false, nullptr);
  EXPECT_EQ(applied.back(), false);
  // A forced flush (a message about to wait) applies it at once.
  held.Set(true, &pump);
  pump.Flush();
  EXPECT_EQ(applied.back(), true);
  held.Set(false, &pump);
  EXPECT_EQ(applied.back(), false);
}

// The calculator's labels during and after runs.
using CalculatorDisplayTest = CalculatorTest;

TEST_F(CalculatorDisplayTest, ARunningProgramsLineReachesPCLbWithinAPumpInterval) {
  SetProgram(QStringLiteral("x=0\nDo\nx=x+1\nLoop\nreturn x\nend\n"));
  QString lineWhileRunning;
  QTimer::singleShot(50, &window, [&] {
    lineWhileRunning = Find<QLabel>("PCLb")->text();
    Find<QPushButton>("ButtonStop")->click();
  });
  Find<QPushButton>("ButtonPrgRun")->click();
  // Lines 1 to 3 (from 0) make the loop; the label showed one of them while the run went on.
  EXPECT_TRUE(lineWhileRunning == QStringLiteral("1") || lineWhileRunning == QStringLiteral("2") ||
              lineWhileRunning == QStringLiteral("3"))
      << lineWhileRunning.toStdString();
  EXPECT_EQ(Kai(), QStringLiteral("End of Analize Page Number=1"));
}

TEST_F(CalculatorDisplayTest, ARunOutsideTheWindowsActionsIsShownOnceEventsRun) {
  SetProgram(QStringLiteral("a=1\nb=2\nreturn a+b\nend\n"));
  window.Session().RunProgram(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(Kai(), QStringLiteral("Result=3"));
  EXPECT_EQ(Find<QLabel>("PCLb")->text(), QStringLiteral("2"));
  // The last caption wins: a second run's value replaces the first.
  SetProgram(QStringLiteral("return 5\nend\n"));
  window.Session().RunProgram(false);
  window.Session().RunProgram(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(Kai(), QStringLiteral("Result=5"));
}

TEST_F(CalculatorDisplayTest, AMessageShowsTheCaptionsOfTheRunSoFar) {
  SetProgram(QStringLiteral("a=1\nx=1/0\nreturn x\nend\n"));
  QString lineAtMessage;
  window.SetMessageWaitHook([&] {
    lineAtMessage = Find<QLabel>("PCLb")->text();
    QWidget* messageBox = Find<QWidget>("MessageBox");
    QTimer::singleShot(0, messageBox,
                       [messageBox] { SendMouse(messageBox, QEvent::MouseButtonDblClick); });
  });
  Find<QPushButton>("ButtonPrgRun")->click();
  EXPECT_EQ(lineAtMessage, QStringLiteral("1"));
}

}  // namespace
}  // namespace bromwich::test
