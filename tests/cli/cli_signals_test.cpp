// bromwich-cli as a process under stop signals and the file size limit: reads that wait for
// input end, ignored signals stay ignored, and an over-size save fails and leaves nothing behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/run_tool.h"
#include "support/temp_dir.h"

namespace bromwich::cli {
namespace {

using bromwich::test::TempDir;
using test::Shell;

constexpr const char* kStopped = "プログラム実行中断\n";

// The entries of dir other than the captured output streams.
std::size_t EntriesBesideOutput(const TempDir& dir) {
  std::size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (name != "stdout" && name != "stderr") ++n;
  }
  return n;
}

TEST(CliSignals, AStopEndsAReadThatWaitsForInput) {
  TempDir dir;
  // The FIFO is held open for writing by the tool itself (descriptor 3), so its end never comes.
  ASSERT_EQ(std::system(("mkfifo " + dir.File("in")).c_str()), 0);
  const std::string fifo = dir.File("in");
  const struct {
    const char* signal;
    std::string command;
  } cases[] = {
      {"TERM", "run -"},         {"INT", "eval"},        {"HUP", "invert -"},
      {"TERM", "invert-data -"}, {"INT", "run " + fifo},
  };
  for (const auto& c : cases) {
    const auto p = Shell(dir, std::string("timeout --preserve-status -k 3 -s ") + c.signal +
                                  " 0.5 $CLI " + c.command + " 3<>" + fifo + " <" + fifo);
    EXPECT_EQ(p.status, kExitFailed) << c.command;
    EXPECT_EQ(p.err, kStopped) << c.command;
    EXPECT_EQ(p.out, "") << c.command;
  }
}

TEST(CliSignals, InheritedIgnoredInterruptsStayIgnoredAndTermStops) {
  TempDir dir;
  dir.WriteBytes("loop.Prg", "i=0\r\nDo\r\ni=i+1\r\nLoop\r\nend\r\n");
  // SIGINT and SIGHUP ignored, as a background job and nohup leave them; SIGTERM still stops.
  const auto p = Shell(dir, "{ (trap '' INT HUP; exec $CLI run " + dir.File("loop.Prg") +
                                ") & pid=$!; sleep 0.3; kill -INT $pid; kill -HUP $pid; "
                                "sleep 0.3; kill -0 $pid && echo alive; kill -TERM $pid; "
                                "wait $pid; echo status $?; }");
  EXPECT_EQ(p.out, "alive\nEnd of Analize Page Number=1\nstatus 1\n");
  EXPECT_EQ(p.err, "実行時異常終了\n" + std::string(kStopped));
}

TEST(CliSignals, AWriteBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
  TempDir dir;
  dir.WriteBytes("one.Prg", "Return 1/(p+1)\r\nEnd\r\n");
  dir.WriteBytes("r.Ldt", "old\r\n");
  dir.WriteBytes("linked.Ldt", "old\r\n");
  std::filesystem::create_hard_link(dir.Path() / "linked.Ldt", dir.Path() / "other.Ldt");
  // Replaced through a temporary file, and rewritten in place (a second hard link).
  for (const char* target : {"r.Ldt", "linked.Ldt"}) {
    const auto p = Shell(dir, "ulimit -f 16; $CLI invert --N 4096 --output " + dir.File(target) +
                                  " " + dir.File("one.Prg"));
    EXPECT_EQ(p.status, kExitFailed) << target;
    EXPECT_EQ(p.err, "bromwich-cli invert: cannot write " + dir.File(target) + ": File too large\n")
        << target;
    EXPECT_EQ(dir.ReadBytes(target), "old\r\n") << target;
  }
  EXPECT_EQ(EntriesBesideOutput(dir), 4u);  // no temporary file left
}

}  // namespace
}  // namespace bromwich::cli
