// The whole process: closing the main window while a program runs (a test run, a generation, a
// run waiting in its message) ends the process, within a deadline.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct CloseCase {
  const char* road;
};

class CloseDuringRun : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseDuringRun, TheProcessEnds) {
  QProcess bromwich;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  bromwich.setProcessEnvironment(environment);
  bromwich.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  bromwich.start(QStringLiteral(BROMWICH_GUI_PATH),
                 {QStringLiteral("--close-during"), QString::fromLatin1(GetParam().road)});
  ASSERT_TRUE(bromwich.waitForStarted(10000));
  const bool ended = bromwich.waitForFinished(20000);
  if (!ended) bromwich.kill();
  ASSERT_TRUE(ended) << "still running after 20 s";
  EXPECT_EQ(bromwich.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(bromwich.exitCode(), 0);
  // The window closes 300 ms after the start; ending takes at most the stop of the run.
  EXPECT_GE(clock.elapsed(), 300);
}

INSTANTIATE_TEST_SUITE_P(Roads, CloseDuringRun,
                         ::testing::Values(CloseCase{"test-run"}, CloseCase{"generation"},
                                           CloseCase{"message"}),
                         [](const ::testing::TestParamInfo<CloseCase>& param) {
                           std::string name = param.param.road;
                           std::erase(name, '-');
                           return name;
                         });

TEST(CloseDuringRun, AnUnknownRoadIsBadUsage) {
  QProcess bromwich;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  bromwich.setProcessEnvironment(environment);
  bromwich.start(QStringLiteral(BROMWICH_GUI_PATH),
                 {QStringLiteral("--close-during"), QStringLiteral("nowhere")});
  ASSERT_TRUE(bromwich.waitForFinished(20000));
  EXPECT_EQ(bromwich.exitCode(), 2);
}

}  // namespace
