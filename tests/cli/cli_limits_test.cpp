// bromwich-cli at the limits of its input and of the machine: oversized files, memory running
// out, signals.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/run_tool.h"
#include "support/temp_dir.h"

namespace bromwich::cli {
namespace {

using bromwich::test::TempDir;
using test::RunTool;
using test::Shell;
using test::ShellOutcome;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC announces its sanitizers through these two macros, Clang through __has_feature. The feature
// test sits in a nested #if because a preprocessor without __has_feature could not parse the call,
// even behind a defined() check on the same line.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST(CliLimits, FilesAboveTheSizeLimitAreRefusedBeforeReading) {
  TempDir dir;
  dir.WriteBytes("huge.Ldt", "");
  // Growing an empty file leaves a hole, so 2 GiB of apparent size takes almost no disk space. The
  // std::uintmax_t matters: 2 << 30 is 2^31, one more than a 32-bit int can hold.
  std::filesystem::resize_file(dir.Path() / "huge.Ldt", std::uintmax_t{2} << 30);  // sparse
  const auto data = RunTool({"invert-data", "--output", dir.File("out.Ldt"), dir.File("huge.Ldt")});
  EXPECT_EQ(data.status, kExitFailed);
  // Here the message opens with a Japanese line and has no "bromwich-cli invert-data:" prefix,
  // while run and invert below put the prefix on the same line as the reason.
  EXPECT_EQ(data.err, "データ読込み失敗\ncannot read " + dir.File("huge.Ldt") +
                          ": larger than 16 MiB, the limit for program and data files\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.Ldt")));
  // /dev/zero reports a size of 0 and never ends, so a check of the file size alone would let it
  // through. The limit must also hold for the bytes as they arrive, or these calls would not
  // return.
  for (const char* command : {"run", "invert"}) {
    const auto r = RunTool({command, "/dev/zero"});
    EXPECT_EQ(r.status, kExitFailed) << command;
    EXPECT_EQ(r.err, "bromwich-cli " + std::string(command) +
                         ": cannot read /dev/zero: larger than 16 MiB, the limit for program "
                         "and data files\n");
  }
}

TEST(CliLimits, RunningOutOfMemoryIsAFailureWithAMessage) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
  TempDir dir;
  std::string data = "h\n4,5,5\nx\n";
  // Each row is 4 bytes, so 3,000,000 rows and the 10-byte head make 12,000,010 bytes, under the
  // 16,777,216 of the size limit. The failure must therefore come from memory and not from the
  // size check.
  for (int k = 0; k < 3000000; ++k) data += "1,2\n";
  dir.WriteBytes("big.txt", data);  // 12 MB: below the size limit, above what 150 MB allow
  // ulimit -v counts in KiB and binds the shell that sets it and its children, so the test process
  // keeps its own address space.
  const ShellOutcome p = Shell(dir, "ulimit -v 150000; $CLI invert-data " + dir.File("big.txt"));
  EXPECT_EQ(p.status, kExitFailed) << p.err;
  EXPECT_EQ(p.err, "bromwich-cli invert-data: out of memory\n");
  EXPECT_EQ(p.out, "");
}

// SIGINT, SIGTERM and SIGHUP stop a matrix inversion, a program loop and a generation as Ctrl+C
// does: exit 1 with the message, nothing killed. (The analysis polls the same request, see
// StopPolling.)
TEST(CliLimits, SignalsStopMatrixFunctionsLoopsAndGenerations) {
  TempDir dir;
  // Bounds count from 0, so A has 181 × 181 = 32761 elements, just within the 32768 an array may
  // hold. The diagonal of 2 makes it invertible, and 1000 inversions are there to keep the tool
  // busy until the signal comes.
  dir.WriteBytes("inverse.Prg",
                 "Dim A(180,180), B(180,180)\r\nFor I = 0 To 180\r\nA(I,I)=2\r\nNext\r\n"
                 "For K = 1 To 1000\r\nB=Invmat(A)\r\nNext\r\nReturn B(0,0)\r\nend\r\n");
  // The loop has no exit, so only the signal can end it.
  dir.WriteBytes("loop.Prg", "i=0\r\nDo\r\ni=i+1\r\nLoop\r\nend\r\n");
  // A stopped invert prints the interruption line twice, a stopped run once.
  const struct {
    const char* signal;
    const char* command;
    const char* program;
    const char* err;
  } cases[] = {
      {"INT", "run", "inverse.Prg", "実行時異常終了\nプログラム実行中断\n"},
      {"TERM", "run", "inverse.Prg", "実行時異常終了\nプログラム実行中断\n"},
      {"HUP", "run", "loop.Prg", "実行時異常終了\nプログラム実行中断\n"},
      {"TERM", "invert", "loop.Prg", "実行時異常終了\nプログラム実行中断\nプログラム実行中断\n"},
  };
  for (const auto& c : cases) {
    // With --preserve-status, timeout passes on the tool's own status instead of 124. A tool
    // killed by the signal would show up as 128 plus its number, 143 for TERM, so status 1 proves
    // that it caught the signal and left by itself.
    const ShellOutcome p = Shell(dir, std::string("timeout --preserve-status -s ") + c.signal +
                                          " 1 $CLI " + c.command + " " + dir.File(c.program));
    EXPECT_EQ(p.status, kExitFailed) << c.signal << " " << c.program;
    EXPECT_EQ(p.err, c.err) << c.signal << " " << c.program;
  }
}

TEST(CliMessages, TooManyStatementsSaySo) {
  TempDir dir;
  std::string program;
  // With the return and end lines added below, 40000 assignments make the 40002 statements that
  // the message must report.
  for (int k = 0; k < 40000; ++k) program += "a=1\r\n";
  dir.WriteBytes("many.Prg", program + "return a\r\nend\r\n");
  const auto r = RunTool({"run", dir.File("many.Prg")});
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_EQ(r.err, "コード解析Pass1 エラー\n文が多すぎます(40002文、32767文まで)\n");
}

TEST(CliMessages, AFailingLineIsEchoedUpTo200Characters) {
  TempDir dir;
  // The line becomes 100,003 characters long and is valid up to its last name, q, which has no
  // value. It therefore fails when it runs, not when it is parsed.
  std::string sum = "x=";
  for (int k = 0; k < 50000; ++k) sum += "1+";
  dir.WriteBytes("long.Prg", sum + "q\r\nreturn x\r\nend\r\n");
  const auto r = RunTool({"run", dir.File("long.Prg")});
  EXPECT_EQ(r.status, kExitFailed);
  // The line is pure ASCII, so 200 bytes are also 200 characters: "x=" and 99 times "1+".
  EXPECT_TRUE(r.err.starts_with("Main: 1行目実行エラー\n" + sum.substr(0, 200) + "…\n")) << r.err;
  // The bound covers the whole of standard error, so whatever follows the echoed line must be
  // short too.
  EXPECT_LT(r.err.size(), 1000u);
  // So is a diagnosis that names a long name.
  dir.WriteBytes("name.Prg", "x=" + std::string(100000, 'a') + "\r\nreturn x\r\nend\r\n");
  const auto name = RunTool({"run", dir.File("name.Prg")});
  EXPECT_EQ(name.status, kExitFailed);
  EXPECT_LT(name.err.size(), 1000u) << name.err.substr(0, 300);
  // Shorter lines and the line structure of a message stay as they were.
  dir.WriteBytes("short.Prg", "x=1+q\r\nreturn x\r\nend\r\n");
  EXPECT_TRUE(
      RunTool({"run", dir.File("short.Prg")}).err.starts_with("Main: 1行目実行エラー\nx=1+q\n"));
}

// A program saved as "Unicode" by a Windows editor: UTF-16 with a byte-order mark.
TEST(CliMessages, Utf16ProgramsWithAByteOrderMarkRun) {
  TempDir dir;
  const std::string text = "α=5\r\nreturn α\r\nend\r\n";
  const Text decoded = FromUtf8(text);
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  // Each character becomes one 16-bit unit, low byte first in le and high byte first in be: α,
  // U+03B1, gives B1 03 and 03 B1. This holds only below U+10000, since surrogate pairs are not
  // formed here.
  for (const char32_t c : decoded) {
    le += static_cast<char>(c & 0xFF);
    le += static_cast<char>(c >> 8);
    be += static_cast<char>(c >> 8);
    be += static_cast<char>(c & 0xFF);
  }
  dir.WriteBytes("le.Prg", le);
  dir.WriteBytes("be.Prg", be);
  for (const char* name : {"le.Prg", "be.Prg"}) {
    const auto r = RunTool({"run", dir.File(name)});
    EXPECT_EQ(r.status, kExitOk) << name << r.err;
    EXPECT_EQ(r.out, "Result=5\n") << name;
  }
}

}  // namespace
}  // namespace bromwich::cli
