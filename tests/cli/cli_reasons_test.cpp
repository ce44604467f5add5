/*
 * Checks that a failing or doubtful command explains itself: the tests compare the exit status,
 * what reaches standard output and the exact reason on standard error. Most of them call RunTool
 * with arguments and, where needed, text for standard input, which run and invert read when the
 * file is "-". The last test calls RunCli directly, because it has to supply an output stream that
 * cannot be written. Messages are compared whole where nothing else may appear, and searched for
 * where other text may surround them. Each test sets up its own input, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "cli/run_tool.h"
#include "support/temp_dir.h"

namespace bromwich::cli {
namespace {

using bromwich::test::TempDir;
using test::RunTool;

// Each argument is evaluated on its own: a failure prints Error in its place and the next one
// still runs, but a single failure is enough for exit 1. The reserved-word message already gives
// the reason, so no prefixed line follows it.
TEST(CliReasons, EvalSaysWhyAfterTheLanguage) {
  auto r = RunTool({"eval", "pi*2", "Sin=1", "1/(2-2)"});
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_EQ(r.out, "Error\nError\nError\n");
  EXPECT_EQ(r.err,
            "bromwich-cli eval: unknown name 'pi' (no constant, memory or Function page of that "
            "name); did you mean π or Pai?\n"
            "Sin is Reserved Word\n"
            "bromwich-cli eval: division by zero: the divisor (2-2) is 0 in 1/(2-2)\n");
}

TEST(CliReasons, EvalReadsStandardInput) {
  // The input mixes CRLF and LF, has an empty line and one of blanks, and ends without a line
  // break. Blank lines give no output, the last line still counts, and x keeps its value between
  // lines, so x*3 prints 6.
  auto r = RunTool({"eval"}, "1+2\r\nsin(1)\n\n  \nx=2\nx*3");
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, "3\n0.841471\n2\n6\n");
  // A bad line does not end the reading: the 1 after it is still evaluated, though the exit status
  // remains a failure.
  auto bad = RunTool({"eval"}, "2**3\n1\n");
  EXPECT_EQ(bad.status, kExitFailed);
  EXPECT_EQ(bad.out, "Error\n1\n");
  EXPECT_NE(bad.err.find("bromwich-cli eval: \"**\" is no operator"), std::string::npos);
}

TEST(CliReasons, AFailingLineStopsRunBeforeTheProgram) {
  TempDir dir;
  dir.WriteBytes("p.Prg", "a=1\r\nreturn a\r\nend\r\n");
  for (const char* line : {"a=1/0", "sin("}) {
    auto r = RunTool({"run", "--line", "x=1", "--line", line, "--listing", dir.File("p.Prg")});
    EXPECT_EQ(r.status, kExitFailed) << line;
    EXPECT_EQ(r.out, "") << line;  // nothing ran: no listing, no result label
    EXPECT_NE(r.err.find("bromwich-cli run: --line 2 '" + std::string(line) + "' failed"),
              std::string::npos)
        << r.err;
  }
  // The reason for the failure is reported as well as the number of the line.
  auto r = RunTool({"run", "--line", "a=1/0", dir.File("p.Prg")});
  EXPECT_NE(r.err.find("bromwich-cli run: division by zero: the divisor 0 is 0 in 1/0"),
            std::string::npos)
      << r.err;
}

TEST(CliReasons, RunSaysWhyTheProgramFailed) {
  struct Case {
    const char* program;
    const char* reason;
  };
  // Without --p, p is 1+1j, so p-p is exactly 0. The first two reasons include the language's own
  // lines, to pin that they come before the tool's explanation; the third checks the explanation
  // alone.
  const Case cases[] = {
      {"a=1/(p-p)\r\nreturn a\r\nend\r\n",
       "Main: 1行目実行エラー\na=1/(p-p)\n"
       "bromwich-cli run: division by zero: the divisor (p-p) is 0 in 1/(p-p)\n"},
      {"return 1/(p+1)\r\n",
       "コード解析Pass1 エラー\n関数の定義不正(Function...EndFunction不正等)\n"
       "bromwich-cli run: the main program has no End line: finish it with End\n"},
      {"return Sqrt(p,1)\r\nend\r\n", "bromwich-cli run: Sqrt takes 1 argument, not 2"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    dir.WriteBytes("p.Prg", c.program);
    auto r = RunTool({"run", dir.File("p.Prg")});
    EXPECT_EQ(r.status, kExitFailed);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
}

TEST(CliReasons, ProgramsReadPastAClosingLineAreWarnedAbout) {
  auto r = RunTool({"run", "-"}, "x=7\nEnd Function\nReturn x\nEnd\n");
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out, "Result=0\n");
  EXPECT_EQ(r.err,
            "bromwich-cli run: warning: line 2: End Function closes the main program; the text "
            "after it is read as Function pages\n"
            "bromwich-cli run: warning: line 3: \"Return x\" follows a closing line but is no "
            "Function header; it is read as the header of a Function page and never runs\n");
  // The 1/0 stands after End and never runs, so the inversion succeeds and only warns.
  auto invert = RunTool({"invert", "--N", "4", "-"}, "Return 1/(p+1)\nEnd\ny = 1/0\nEnd\n");
  EXPECT_EQ(invert.status, kExitOk) << invert.err;
  EXPECT_NE(invert.err.find("bromwich-cli invert: warning: line 3: \"y = 1/0\" follows"),
            std::string::npos)
      << invert.err;
  // A Function page after End is the normal layout and must stay free of warnings.
  EXPECT_EQ(RunTool({"run", "-"}, "Return 1\nEnd\nFunction F(a)\nEnd Function\n").err, "");
}

TEST(CliReasons, AZeroThatIsNotZeroIsShownInFull) {
  const std::string note =
      "bromwich-cli eval: the display shows 0 for a part below 1E-10; the value in full is ";
  // The note appears when a nonzero part is displayed as 0, even if the other part is visible: in
  // 1+Exp(-30)*1j only the imaginary part is lost. An exact 0 gives no note, because nothing is
  // hidden.
  const std::pair<const char*, std::string> lines[] = {
      {"Exp(-30)", note + "9.35762296884017E-14\n"},
      {"1+Exp(-30)*1j", note + "1+9.35762296884017E-14j\n"},
      {"Exp(-30)*1j-1E10", note + "-10000000000+9.35762296884017E-14j\n"},
      {"0", ""},
      {"Exp(-20)", ""},  // 2.06115E-09 is shown as it is
      {"1+1j", ""},
  };
  for (const auto& [line, err] : lines) {
    auto r = RunTool({"eval", line});
    EXPECT_EQ(r.status, kExitOk) << line;
    EXPECT_EQ(r.err, err) << line;
    // Full precision already shows the small part, so the note would only repeat it.
    EXPECT_EQ(RunTool({"eval", "--full-precision", line}).err, "") << line;
  }
  auto run = RunTool({"run", "-"}, "Return Exp(-30)\nEnd\n");
  EXPECT_EQ(run.out, "Result=0\n");
  EXPECT_EQ(run.err,
            "bromwich-cli run: the display shows 0 for a part below 1E-10; the value in full is "
            "9.35762296884017E-14\n");
}

TEST(CliReasons, EveryFailureSaysWhy) {
  const std::string none =
      "the program holds no statement (it is empty, or only blank lines and "
      "comments)\n";
  // An empty file and a program of comments alone count as the same failure and get the same
  // words.
  EXPECT_EQ(RunTool({"run", "/dev/null"}).err, "bromwich-cli run: " + none);
  EXPECT_EQ(RunTool({"run", "-"}, "' only a comment\n\n").err, "bromwich-cli run: " + none);
  EXPECT_NE(RunTool({"invert", "--N", "4", "-"}, "").err.find("bromwich-cli invert: " + none),
            std::string::npos);
  // 513 arrays of 32768 elements: the first 512 take the budget of 2^24, the last fails.
  std::string dims;
  for (int k = 0; k < 513; ++k) dims += (k ? ", A" : "Dim A") + std::to_string(k) + "(32767)";
  // Each line breaks a different limit: nesting depth, a single bound, the elements of one array,
  // and the elements of all arrays together. M(200,200) has two bounds that are allowed, but 201 ×
  // 201 = 40401 elements are too many.
  const std::pair<std::string, std::string> lines[] = {
      {std::string(10000, '(') + "1" + std::string(10000, ')'),
       "the parentheses nest 10000 deep; an expression may nest 100"},
      {"Dim A(1000000000)", "the bound 1000000000 in Dim A(1000000000) is outside 0 ... 32767"},
      {"Dim M(200,200)", "Dim M(200,200) asks for 40401 elements; an array holds at most 32768"},
      {dims,
       "the memories of all pages hold at most 16777216 elements; 16777216 are in use and "
       "this Dim asks for 32768"},
  };
  for (const auto& [line, reason] : lines) {
    auto r = RunTool({"eval", line});
    EXPECT_EQ(r.status, kExitFailed);
    EXPECT_EQ(r.out, "Error\n");
    EXPECT_NE(r.err.find("bromwich-cli eval: " + reason + "\n"), std::string::npos) << r.err;
  }
  // Both arguments share their memories, so the second Dim meets the A of the first and is refused
  // for its different bounds.
  auto shape = RunTool({"eval", "Dim A(3)", "Dim A(4)"});
  EXPECT_NE(shape.err.find("bromwich-cli eval: A is declared already with other bounds"),
            std::string::npos)
      << shape.err;
}

// A stream whose every write fails, as on a full device.
struct FullDevice : std::streambuf {
  // The buffer has no put area, so single characters arrive here and strings in xsputn. Both must
  // report failure, or some writes would seem to succeed.
  int overflow(int) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CliReasons, HelpAndVersionThatCannotBeWrittenFail) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"help"},
                                             {"--help"},
                                             {"--version"},
                                             {"help", "language"},
                                             {"help", "run"},
                                             {"eval", "--help"}}) {
    FullDevice device;
    std::ostream out(&device);
    std::istringstream in;
    std::ostringstream err;
    // The failure shows only in the state of the stream, so the command must check it after
    // writing and must not return success just because the text was produced.
    EXPECT_EQ(RunCli(args, {in, out, err}), kExitFailed) << args.front();
    EXPECT_NE(err.str().find("cannot write standard output"), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace bromwich::cli
