/*
 * Runs the sweep command and compares its CSV, messages and exit status with a single invert, with
 * another sweep or with a known row layout. The fixture puts the impact sample into a temporary
 * directory of its own for each test, and tests that need another program write it there as well.
 * A sweep's CSV is one header line followed by N lines for each point that succeeds, so rows are
 * found by index arithmetic. The interrupt test starts the real executable instead of calling it
 * in-process, because the signal has to reach a separate process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "calculator/core/sample_texts.h"
#include "cli/run_tool.h"
#include "support/temp_dir.h"

namespace bromwich::cli {
namespace {

using bromwich::test::TempDir;
using test::RunTool;

// Splits at LF only. A final newline adds no empty entry, so "a\nb\n" gives two lines and the size
// of the result can be compared with a row count.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct CliSweep : ::testing::Test {
  CliSweep() {
    dir.WriteBytes("impact.Prg", ToUtf8(ImpactProblemsSampleText()));
    impact = dir.File("impact.Prg");
  }
  TempDir dir;
  std::string impact;
};

// The impact sample swept over five ξ as it stands: one CSV, and the point ξ = 0.5 is what
// invert gives for the sample's own ξ=0.5.
TEST_F(CliSweep, TheImpactSampleSweptAsItStands) {
  // The range 0:1:0.25 includes both ends, which makes five points. Options before "invert" belong
  // to the sweep, those after it to invert.
  const auto r = RunTool({"sweep", "--set", "ξ=0:1:0.25", "--threads", "3", "invert", "--N", "512",
                          "--T", "8", impact});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // The notice about the replaced assignment goes to standard error while the run still succeeds,
  // so the text is compared whole: no other message may appear.
  EXPECT_EQ(r.err, "bromwich-cli sweep: line 20: \"ξ=0.5\" gives way to the swept values of ξ\n");
  const std::vector<std::string> lines = Lines(r.out);
  // One header and 5 · 512 rows make 2561 lines. This has to be an ASSERT, since the indexing
  // below relies on the size.
  ASSERT_EQ(lines.size(), 1 + 5 * 512u);
  EXPECT_EQ(lines[0], "ξ,n,t,real,imag,y");
  const char* const values[] = {"0", "0.25", "0.5", "0.75", "1"};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_TRUE(lines[1 + k * 512].starts_with(std::string(values[k]) + ",0,0,")) << k;
  }
  const auto single = RunTool({"invert", "--csv", "--N", "512", "--T", "8", impact});
  const std::vector<std::string> own = Lines(single.out);
  // A swept row is the row of the single run with the swept value put in front. Index 1 + n skips
  // the header of the single run, and the ASSERT stops at the first difference instead of
  // reporting up to 512 of them.
  for (std::size_t n = 0; n < 512; ++n) ASSERT_EQ(lines[1 + 2 * 512 + n], "0.5," + own[1 + n]);
}

TEST_F(CliSweep, AnAssignmentItCannotReplaceIsRefused) {
  // β is computed from other names inside a function, so there is no plain number to replace. The
  // command line itself is well formed, hence the status for a failed run and not the one for bad
  // usage.
  const auto r = RunTool({"sweep", "--set", "β=1,2", "invert", impact});
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "bromwich-cli sweep: line 123: \"β=m*R^2/(ρ*J*L)\" assigns β inside Function Torque: "
            "a sweep replaces only a number assigned alone on a line at the top of Main\n");
}

TEST_F(CliSweep, BadUsageIsExitTwo) {
  // In order: no swept name, a step of zero, a command other than invert, no threads, a shard
  // index outside 0 to 2, two invert options that a sweep does not take, and a sample count invert
  // refuses.
  const std::vector<std::vector<std::string>> cases = {
      {"sweep", "invert", impact},
      {"sweep", "--set", "ξ=0:1:0", "invert", impact},
      {"sweep", "--set", "ξ=1", "run", impact},
      {"sweep", "--set", "ξ=1", "--threads", "0", "invert", impact},
      {"sweep", "--set", "ξ=1", "--shard", "3/3", "invert", impact},
      {"sweep", "--set", "ξ=1", "invert", "--check", impact},
      {"sweep", "--set", "ξ=1", "invert", "--output", "x", impact},
      {"sweep", "--set", "ξ=1", "invert", "--N", "5", impact},
  };
  for (const auto& args : cases) {
    const auto r = RunTool(args);
    EXPECT_EQ(r.status, kExitUsage) << args[2] << " " << args[3] << ": " << r.err;
    EXPECT_NE(r.err.find("(see bromwich-cli sweep --help)"), std::string::npos) << r.err;
  }
}

// Shards with --no-header after the first hold every row of the whole sweep once.
TEST_F(CliSweep, ThreeShardsJoinedAreTheWholeSweep) {
  // Two values of Expl times three of ξ are six points, so with N = 64 the whole sweep has 384
  // rows.
  const std::vector<std::string> common = {"--set", "Expl=1,2", "--set", "ξ=0.1,0.5,0.9"};
  // The extra options go in before "invert", because after it they would be read as options of
  // invert.
  auto Sweep = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"sweep"};
    args.insert(args.end(), common.begin(), common.end());
    args.insert(args.end(), extra.begin(), extra.end());
    for (const char* a : {"invert", "--N", "64", "--T", "8"}) args.push_back(a);
    args.push_back(impact);
    const auto r = RunTool(args);
    EXPECT_EQ(r.status, kExitOk) << r.err;
    return r.out;
  };
  const std::string whole = Sweep({"--threads", "8"});
  // The number of threads must not show in the output, not even in the order of the rows.
  EXPECT_EQ(Sweep({}), whole);
  std::string joined = Sweep({"--shard", "0/3"});
  EXPECT_TRUE(joined.starts_with("Expl,ξ,n,t,"));
  joined += Sweep({"--shard", "1/3", "--no-header"}) + Sweep({"--shard", "2/3", "--no-header"});
  std::vector<std::string> a = Lines(whole), b = Lines(joined);
  // The joined shards need not have the row order of the whole sweep. Sorted, the two still differ
  // if a row is missing or doubled, and the header counts too, since only shard 0 writes it.
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
  // --output writes the same text, as every text file with CR LF.
  Sweep({"--output", dir.File("out.csv")});
  std::string crlf = dir.ReadBytes("out.csv");
  crlf.erase(std::remove(crlf.begin(), crlf.end(), '\r'), crlf.end());
  EXPECT_EQ(crlf, whole);
}

TEST_F(CliSweep, AFailingPointIsNamedAndTheOthersAreWritten) {
  dir.WriteBytes("f.Prg", "If a > 1.5 Then\r\n  Return q\r\nEnd If\r\nReturn a/(p+1)\r\nEnd\r\n");
  // Only a = 2 passes a > 1.5 and meets the unknown name q. It stands in the middle, so the rows
  // for 0.5 show that the sweep goes on after a failure.
  const auto r = RunTool({"sweep", "--set", "a=1,2,0.5", "invert", "--N", "8", dir.File("f.Prg")});
  EXPECT_EQ(r.status, kExitFailed);
  // The failed point leaves no rows at all: a header and 2 · 8 rows, 17 lines.
  EXPECT_EQ(Lines(r.out).size(), 1 + 2 * 8u);
  EXPECT_TRUE(
      r.err.starts_with("bromwich-cli sweep: a=2: the generation failed at sample k = 0 "
                        "of 0 ... 4, p = 1: unknown name 'q'"))
      << r.err;
  EXPECT_TRUE(r.err.ends_with("bromwich-cli sweep: 1 of 3 points failed\n")) << r.err;
  // A program that does not analyse fails once, not at every point.
  dir.WriteBytes("if.Prg", "If a > 1 Then\r\nReturn a\r\nEnd\r\n");
  const auto once = RunTool({"sweep", "--set", "a=1:100:1", "invert", dir.File("if.Prg")});
  EXPECT_EQ(once.status, kExitFailed);
  EXPECT_EQ(once.out, "");
  EXPECT_TRUE(once.err.starts_with("bromwich-cli sweep: the program runs at no point: "))
      << once.err;
  // The first "runs at no point" begins at offset 32 and ends before 60, so a match from there on
  // would be a second report.
  EXPECT_EQ(once.err.find("runs at no point", 60), std::string::npos) << once.err;
}

// Random is seeded per point, so runs repeat; Randomize takes the clock, and the sweep says so.
TEST_F(CliSweep, RandomRepeatsAndRandomizeIsNamed) {
  dir.WriteBytes("r.Prg", "Return Random/(p+a)\r\nEnd\r\n");
  const std::vector<std::string> args = {"sweep",  "--set", "a=1:4:1", "--threads",      "4",
                                         "invert", "--N",   "8",       dir.File("r.Prg")};
  // Four points on four threads may finish in a different order each time. Equal output shows that
  // neither the random values nor the rows depend on it.
  const auto first = RunTool(args), second = RunTool(args);
  ASSERT_EQ(first.status, kExitOk) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(first.out, second.out);
  dir.WriteBytes("z.Prg", "Return Randomize/(p+a)\r\nEnd\r\n");
  const auto clock = RunTool({"sweep", "--set", "a=1", "invert", "--N", "8", dir.File("z.Prg")});
  EXPECT_EQ(clock.status, kExitOk);
  EXPECT_TRUE(clock.err.starts_with("bromwich-cli sweep: warning: the program calls Randomize"))
      << clock.err;
}

// Ctrl+C in the real executable: the points written are whole, exit 1.
TEST_F(CliSweep, InterruptEndsTheSweepAfterWholePoints) {
  // The loop makes each sample slow, so that 2000 points are still running when the signal comes
  // after 500 ms.
  dir.WriteBytes("slow.Prg", "For i=1 To 300\r\nx=Sin(p)\r\nNext\r\nReturn a/(p+1)\r\nEnd\r\n");
  const int status = test::InterruptedRun(
      "sweep --set a=1:2000:1 --threads 2 invert --N 64 " + dir.File("slow.Prg"), dir.File("out"),
      dir.File("err"), 500);
  // InterruptedRun gives -1 when it has no wait status, so the sign is tested before WIFEXITED
  // decodes it.
  ASSERT_TRUE(status >= 0 && WIFEXITED(status)) << "killed by the signal";
  EXPECT_EQ(WEXITSTATUS(status), kExitFailed);
  EXPECT_EQ(dir.ReadBytes("err"), "プログラム実行中断\n");
  const std::string written = dir.ReadBytes("out");
  ASSERT_TRUE(written.ends_with("\n"));
  const std::vector<std::string> lines = Lines(written);
  ASSERT_GT(lines.size(), 1u);
  EXPECT_LT(lines.size(), 1 + 2000 * 64u);
  // Whole points only: without the header, the lines must be a multiple of 64.
  EXPECT_EQ((lines.size() - 1) % 64, 0u) << lines.back();
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::string a = std::to_string((k - 1) / 64 + 1) + ",";
    ASSERT_TRUE(lines[k].starts_with(a + std::to_string((k - 1) % 64) + ",")) << lines[k];
  }
}

}  // namespace
}  // namespace bromwich::cli
