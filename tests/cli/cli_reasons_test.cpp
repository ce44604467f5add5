#include <gtest/gtest.h>

#include "cli/run_tool.h"
#include "support/temp_dir.h"

namespace bromwich::cli {
namespace {

using bromwich::test::TempDir;
using test::RunTool;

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
  auto r = RunTool({"eval"}, "1+2\r\nsin(1)\n\n  \nx=2\nx*3");
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, "3\n0.841471\n2\n6\n");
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
  auto invert = RunTool({"invert", "--N", "4", "-"}, "Return 1/(p+1)\nEnd\ny = 1/0\nEnd\n");
  EXPECT_EQ(invert.status, kExitOk) << invert.err;
  EXPECT_NE(invert.err.find("bromwich-cli invert: warning: line 3: \"y = 1/0\" follows"),
            std::string::npos)
      << invert.err;
  EXPECT_EQ(RunTool({"run", "-"}, "Return 1\nEnd\nFunction F(a)\nEnd Function\n").err, "");
}

}  // namespace
}  // namespace bromwich::cli
