#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bromwich::cli {
namespace {

TEST(ProgressLine, ThrottledRewrittenInPlaceAndErased) {
  std::ostringstream err;
  double now = 0;
  {
    ProgressLine line(err, true, "talbot", [&] { return now; });
    line.Update(1, 100);  // too soon after the start
    EXPECT_EQ(err.str(), "");
    now = 0.5;
    line.Update(10, 100);
    EXPECT_EQ(err.str(), "\rtalbot: 10 of 100, 20/s, 5 s left\x1b[K");
    now = 0.55;
    line.Update(11, 100);  // within 0.1 s of the last line
    now = 1.0;
    line.Update(100, 100);
    EXPECT_TRUE(err.str().ends_with("\rtalbot: 100 of 100, 100/s, 0 s left\x1b[K"));
  }
  EXPECT_TRUE(err.str().ends_with("\x1b[K\r\x1b[K"));  // erased when it goes
  EXPECT_FALSE(IsTerminal(err));
}

TEST(ProgressLine, SilentWhenDisabled) {
  std::ostringstream err;
  double now = 0;
  {
    ProgressLine line(err, false, "talbot", [&] { return now; });
    now = 5;
    line.Update(1, 2);
  }
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace bromwich::cli
