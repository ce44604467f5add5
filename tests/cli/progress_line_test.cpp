#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/run_tool.h"
#include "support/temp_dir.h"

namespace bromwich::cli {
namespace {

TEST(ProgressLine, ThrottledRewrittenInPlaceAndErased) {
  std::ostringstream err;
  double now = 100;
  {
    ProgressLine line(err, true, "invert: sample", [&now] { return now; });
    now = 100.05;
    line.Update(1, 129);  // before the first interval: nothing
    EXPECT_EQ(err.str(), "");
    now = 100.5;
    line.Update(10, 129);
    EXPECT_EQ(err.str(), "\rinvert: sample: 10 of 129, 20/s, 6 s left\x1b[K");
    now = 100.55;
    line.Update(11, 129);  // throttled
    now = 106.45;
    line.Update(129, 129);
    EXPECT_TRUE(err.str().ends_with("\rinvert: sample: 129 of 129, 20/s\x1b[K"));
  }
  EXPECT_TRUE(err.str().ends_with("\r\x1b[K"));  // erased by the destructor
}

TEST(ProgressLine, SilentWhenDisabledOrNotATerminal) {
  std::ostringstream err;
  double now = 0;
  ProgressLine line(err, IsTerminal(err), "x", [&now] { return now; });
  now = 10;
  line.Update(5, 10);
  line.Erase();
  EXPECT_EQ(err.str(), "");
  // invert on a stream that is no terminal writes nothing but its results.
  bromwich::test::TempDir dir;
  dir.WriteBytes("e.Prg", "return 1/(p+1)\r\nend\r\n");
  const auto r = test::RunTool({"invert", "--N", "4096", "--csv", dir.File("e.Prg")});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace bromwich::cli
