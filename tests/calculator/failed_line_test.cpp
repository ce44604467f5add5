// The editor line of a failed program line: at run time by its place in the whole execution
// list, in the analysis within its page; comments, blank lines and ":" taken into account.
#include "calculator/core/failed_line.h"

#include <gtest/gtest.h>

namespace bromwich {
namespace {

constexpr char32_t kWithFunction[] =
    U"' F(p)\r\nx=1 : y=2\r\n\r\nReturn F(2)+x\r\nEnd\r\nFunction F(k)\r\nz=1\r\nnext\r\n"
    U"F=k/0\r\nEnd Function\r\n";

TEST(FailedEditorLine, RunTimeAndAnalysisMessages) {
  const struct {
    const char32_t* message;
    std::optional<int> line;
  } cases[] = {
      {U"Main: 2行目実行エラー\r\ny=2", 1},            // the second piece, on the line of x=1
      {U"Main: 3行目実行エラー\r\nReturn F(2)+x", 3},  // after the blank line
      {U"F: 8行目実行エラー\r\nF=k/0", 8},             // run time: the whole list
      {U"F: 3行目解析エラー\r\nnext:Forが無い", 7},    // analysis: within F, its header line 1
      {U"Main: 1行目解析エラー\r\nx=1", 1},
      {U"F: 40行目実行エラー\r\nF=k/0", std::nullopt},  // no such line
      {U"G: 1行目解析エラー\r\nx", std::nullopt},       // no such page
      {U"実行時異常終了\r\nプログラム実行中断", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailedEditorLine(kWithFunction, c.message), c.line) << ToUtf8(c.message);
  }
}

}  // namespace
}  // namespace bromwich
