// The run service: requests on the worker in turn, what they show handed back, a message that
// holds the worker, Stop, looks at the memories during a run, the generation, the end.
#include "qt/service/run_service.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <optional>
#include <vector>

#include "qt/service/event_wait.h"

namespace bromwich::test {
namespace {

// The loop has no exit, so only a stop or a shutdown ends it, and g keeps changing for the tests
// that compare memories.
const Text kEndless = U"g=0\r\nDo\r\ng=g+1\r\nLoop\r\nreturn g\r\nend\r\n";

// A service with everything it shows recorded.
class ServiceTest : public ::testing::Test {
 protected:
  ServiceTest() {
    // A delta carries only the fields that changed, so kai and status keep the last text shown
    // while deltas keeps the full history.
    QObject::connect(&service, &RunService::displayChanged, [this](const DisplayDelta& d) {
      deltas.push_back(d);
      if (d.kai) kai = *d.kai;
      if (d.status) status = *d.status;
    });
    QObject::connect(&service, &RunService::messageRaised,
                     [this](const Text& message) { messages.push_back(message); });
  }

  // Suits programs that raise no message: a waiting message counts as busy, and nobody here would
  // dismiss it before the wait runs out. The callback writes to a local, hence the wait before
  // returning; an empty result means that no outcome arrived.
  std::optional<RunOutcome> Run(const Text& program, bool clearFirst = false) {
    std::optional<RunOutcome> outcome;
    service.SetProgramText(program);
    service.RunProgram(clearFirst, [&](const RunOutcome& o) { outcome = o; });
    WaitIdle(service);
    return outcome;
  }

  RunService service;
  std::vector<DisplayDelta> deltas;
  std::vector<Text> messages;
  Text kai, status;
};

TEST_F(ServiceTest, RequestsRunInTurnAndTheirResultsComeBackOnTheWindowThread) {
  std::vector<Text> labels;
  bool busySeen = false;
  QObject::connect(&service, &RunService::busyChanged, [&](bool busy) { busySeen |= busy; });
  // The second entry reads the a stored by the first, so the labels 2 and 6 prove both the order
  // and the shared memory.
  service.Enter(U"a=2", [&](const EnterOutcome& o) { labels.push_back(o.label); });
  service.Enter(U"a*3", [&](const EnterOutcome& o) { labels.push_back(o.label); });
  EXPECT_TRUE(service.Busy());
  ASSERT_TRUE(WaitIdle(service));
  EXPECT_TRUE(busySeen);
  EXPECT_EQ(labels, (std::vector<Text>{U"2", U"6"}));
  service.SetLaplaceVariable({1, 1});
  // With p set to 1+1j and a still 2 from the entries, a+p is 3+1j.
  EXPECT_EQ(Run(U"return a+p\r\nend\r\n")->value, (ComplexValue{3, 1}));
  EXPECT_EQ(kai, U"Result=3+1j");
}

TEST_F(ServiceTest, AMessageHoldsTheRunUntilItIsDismissed) {
  std::optional<RunOutcome> outcome;
  service.SetProgramText(U"x=1/0\r\nreturn x\r\nend\r\n");
  service.RunProgram(false, [&](const RunOutcome& o) { outcome = o; });
  ASSERT_TRUE(WaitFor([&] { return service.WaitingForUser(); }));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], U"Main: 1行目実行エラー\r\nx=1/0");
  EXPECT_EQ(kai, U"Now Executing");  // what the run showed before it waits
  // Gives a run that wrongly carried on time to deliver its outcome; without this the next check
  // would prove nothing.
  RunEventsFor(50);
  EXPECT_FALSE(outcome);
  EXPECT_TRUE(service.Busy());
  service.DismissMessage();
  // The waiting flag drops at once, before any event is processed, whereas the outcome still needs
  // the event loop.
  EXPECT_FALSE(service.WaitingForUser());
  ASSERT_TRUE(WaitIdle(service));
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->ok);
  EXPECT_EQ(kai, U"End of Analize Page Number=1");
}

TEST_F(ServiceTest, StopEndsAnEndlessRunAndAFastRunDoesNotFloodTheWindow) {
  service.SetLaplaceVariable({1, 1});
  ASSERT_TRUE(WaitIdle(service));
  std::optional<RunOutcome> outcome;
  service.SetProgramText(kEndless);
  service.RunProgram(false, [&](const RunOutcome& o) { outcome = o; });
  RunEventsFor(300);
  std::size_t lineDeltas = 0;
  // Only deltas that carry a current line are counted, since others may report different fields.
  for (const DisplayDelta& d : deltas)
    if (d.pcLb) ++lineDeltas;
  EXPECT_GT(lineDeltas, 2u);   // the current line is shown while it runs
  EXPECT_LT(lineDeltas, 40u);  // a few dozen a second, whatever the speed of the run
  service.RequestStop();
  // A stop is itself reported through a message, so the worker waits once more and the run is over
  // only after the dismissal.
  ASSERT_TRUE(WaitFor([&] { return service.WaitingForUser(); }));
  EXPECT_EQ(messages.back(), U"実行時異常終了\r\nプログラム実行中断");
  service.DismissMessage();
  ASSERT_TRUE(WaitIdle(service));
  EXPECT_FALSE(outcome->ok);
  // The next request starts without the stop.
  EXPECT_TRUE(Run(U"return 4\r\nend\r\n")->ok);
}

TEST_F(ServiceTest, TheMemoriesCanBeLookedAtWhileAProgramRuns) {
  service.SetProgramText(kEndless);
  service.RunProgram(false, [](const RunOutcome&) {});
  std::vector<MemorySnapshot> snapshots;
  // Two looks, at least 50 ms apart, give the loop time to raise g so that the listings can be
  // compared.
  for (int i = 0; i < 2; ++i) {
    RunEventsFor(50);
    // The count is taken before the request, so the wait below ends only with a snapshot from this
    // round.
    const std::size_t before = snapshots.size();
    service.PeekMemories([&](const MemorySnapshot& s) { snapshots.push_back(s); });
    ASSERT_TRUE(WaitFor([&] { return snapshots.size() > before; }));
  }
  // Still being busy shows that the looks were answered during the run and not after it.
  EXPECT_TRUE(service.Busy());
  ASSERT_EQ(snapshots[1].pageNames, std::vector<Text>{U"Main"});
  const std::vector<Text>& lines = snapshots[1].Listing(0).lines;
  ASSERT_EQ(lines.size(), 1u);
  // The value depends on the speed of the machine, so only the name is fixed.
  EXPECT_EQ(lines[0].substr(0, 2), U"g=");
  EXPECT_NE(snapshots[0].Listing(0).lines, lines);  // g went on growing
  service.RequestStop();
  ASSERT_TRUE(WaitFor([&] { return service.WaitingForUser(); }));
  // While the message waits, the memories can still be looked at.
  std::optional<MemoryDetail> detail;
  service.PeekMemoryDetail(0, 0, U"Main", [&](const MemoryDetail& d) { detail = d; });
  ASSERT_TRUE(WaitFor([&] { return detail.has_value(); }));
  EXPECT_EQ(detail->kind, MemoryDetail::Kind::Scalar);
  service.DismissMessage();
  EXPECT_TRUE(WaitIdle(service));
}

TEST_F(ServiceTest, TheGenerationRunsOnTheWorkerAndReportsItsStatus) {
  service.SetProgramText(U"Return 1/(p+1)\r\nend\r\n");
  std::optional<GenerationOutcome> outcome;
  std::shared_ptr<const Channels> channels;
  // The channels come back through the callback, which keeps a shared pointer in a local so the
  // values can be read once the service is idle.
  service.Generate({}, TransformParams{}, std::make_shared<Channels>(),
                   [&](GenerationOutcome o, std::shared_ptr<const Channels> c) {
                     outcome = o;
                     channels = std::move(c);
                   });
  ASSERT_TRUE(WaitIdle(service));
  ASSERT_EQ(outcome, GenerationOutcome::Succeeded);
  EXPECT_EQ((*channels)[0].Values[0], 25.6);
  EXPECT_NEAR((*channels)[1].Values[255], 11.53048, 1e-5);
  EXPECT_EQ(status, U"データ作成成功");
  std::vector<bool> running;
  // Deltas that leave the flag alone are skipped; what remains must be exactly one switch on and
  // one switch off.
  for (const DisplayDelta& d : deltas) {
    if (d.generating) running.push_back(*d.generating);
  }
  EXPECT_EQ(running, (std::vector<bool>{true, false}));
}

// Stop ends the generation before its next sample; a sample that does not end by itself is
// stopped inside after the grace.
TEST_F(ServiceTest, StopEndsAGenerationWhoseSampleNeverEnds) {
  service.SetProgramText(U"Do\r\nLoop\r\nReturn p\r\nend\r\n");
  std::optional<GenerationOutcome> outcome;
  service.Generate({}, TransformParams{}, std::make_shared<Channels>(),
                   [&](GenerationOutcome o, std::shared_ptr<const Channels>) { outcome = o; });
  // Lets the sample enter its endless loop first, so that the stop meets it in the middle.
  RunEventsFor(50);
  QElapsedTimer clock;
  clock.start();
  service.RequestStop();
  ASSERT_TRUE(WaitFor([&] { return service.WaitingForUser(); }));
  // The clock starts just before the stop, so an earlier message would mean the sample was cut off
  // without its grace. The upper limit is merely the ten seconds of the wait.
  EXPECT_GE(clock.elapsed(), 450);
  service.DismissMessage();
  ASSERT_TRUE(WaitIdle(service));
  EXPECT_EQ(outcome, GenerationOutcome::Stopped);
  EXPECT_EQ(status, U"プログラム実行中断");
}

TEST(RunServiceEnd, ShutdownEndsARunThatWaitsInAMessageAndDropsWhatWaits) {
  RunService service;
  bool laterRan = false;
  service.SetProgramText(U"x=1/0\r\nend\r\n");
  service.RunProgram(false, [](const RunOutcome&) {});
  // This entry queues behind a run that is held by its message, so it cannot have started when the
  // shutdown comes.
  service.Enter(U"1", [&](const EnterOutcome&) { laterRan = true; });
  ASSERT_TRUE(WaitFor([&] { return service.WaitingForUser(); }));
  // Nobody dismisses the message here: the shutdown has to release the waiting worker itself.
  EXPECT_TRUE(service.Shutdown());
  // Events run once more after the shutdown, so a callback still on its way would show up in
  // laterRan.
  RunEventsFor(20);
  EXPECT_FALSE(laterRan);
  // And an endless run.
  RunService endless;
  endless.SetProgramText(kEndless);
  endless.RunProgram(false, [](const RunOutcome&) {});
  RunEventsFor(20);
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(endless.Shutdown());
  // Bounds how long ending a busy loop may take, since success alone would also allow a slow end.
  EXPECT_LT(clock.elapsed(), 1000);
}

}  // namespace
}  // namespace bromwich::test
