/*
 * Runs small programs and the built-in samples through the tool and checks the result label, the
 * messages and the exit status. ProgramFile puts each program on disk and deletes it again, so the
 * object must live until the command that reads its path has finished. Most tests use RunTool; the
 * interrupt test starts the executable through a shell because it needs a real signal. The last
 * test uses invert and compares the computed curve with the known function, within a tolerance.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "calculator/core/sample_programs.h"
#include "cli/run_tool.h"

namespace bromwich::cli {
namespace {

using test::RunTool;

// A program file in a fresh temporary directory, removed with the object.
class ProgramFile {
 public:
  // The process id separates test processes that run at the same time, and the counter separates
  // objects within one process. Binary mode keeps CRLF and CP932 bytes as given. The stream is a
  // temporary, so the file is closed before the constructor returns.
  explicit ProgramFile(const std::string& bytes) {
    dir_ = std::filesystem::temp_directory_path() /
           ("bromwich-run-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "program.Prg").string();
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  // The whole directory goes, including output files that a test has placed beside the program.
  ~ProgramFile() { std::filesystem::remove_all(dir_); }
  const std::string& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path dir_;
  std::string path_;
};

TEST(CliRun, DoLoopSamplePrintsTheResultLabel) {
  ProgramFile file(ToUtf8(SampleText(3)));
  auto r = RunTool({"run", file.path()});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, "Result=3300\n");
  EXPECT_EQ(r.err, "");
}

TEST(CliRun, EveryBuiltInSampleRuns) {
  struct Case {
    const char* key;
    std::vector<std::string> lines;
    const char* result;  // empty: only success is checked
  };
  // The lines are options put before the path. Sample s1 gets its a from --line, which sets the
  // variable before the program starts.
  const Case cases[] = {
      {"inv0", {}, "Result=-0.0553969-0.254163j"},
      {"inv1", {}, ""},
      {"inv2", {}, ""},
      {"inv3", {}, "Result=0.0901926-0.550623j"},
      {"s0", {}, "Result=10+9j"},
      {"s1", {"--line", "a=5"}, "Result=1"},
      {"s2", {}, "Result=50"},
      {"s3", {}, "Result=3300"},
      {"s4", {}, "Result=1"},
      {"s5", {}, "Result=2"},
      {"s6", {}, "Result=13+3j"},
  };
  for (const Case& c : cases) {
    // The lookup is dereferenced at once, so each key in the table must name an existing sample.
    const BuiltInSample& sample = *FindBuiltInSample(c.key);
    ProgramFile file(ToUtf8(sample.text));
    std::vector<std::string> args = {"run"};
    args.insert(args.end(), c.lines.begin(), c.lines.end());
    args.push_back(file.path());
    auto r = RunTool(args);
    EXPECT_EQ(r.status, kExitOk) << c.key << "\n" << r.err << r.out;
    EXPECT_TRUE(r.out.starts_with("Result=")) << c.key << r.out;
    if (*c.result) {
      EXPECT_EQ(r.out, std::string(c.result) + "\n") << c.key;
    }
  }
}

TEST(CliRun, ListingComesBeforeTheResult) {
  ProgramFile file("x=1 ' one\r\nFor j = 0 To 3: x=x+j: Next\r\nReturn x\r\nend\r\n");
  auto r = RunTool({"run", "--listing", file.path()});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  // The listing numbers statements, not source lines: the second source line holds three, which
  // become 2, 3 and 4. The comment is dropped. The result is 1+0+1+2+3 = 7, as the loop includes
  // both ends.
  EXPECT_EQ(r.out,
            "    1: x=1:0\n    2: For j = 0 To 3:0\n    3: x=x+j:1\n    4: Next:0\n"
            "    5: Return x\n    6: end\nResult=7\n");
}

TEST(CliRun, FailuresGoToStandardErrorAndExitOne) {
  {
    // The program parses, so standard output already has the line that ends the analysis when the
    // division fails. In the next two blocks the failure comes earlier and a Code Error line
    // stands there instead.
    ProgramFile file("x=1/0\r\nend\r\n");
    auto r = RunTool({"run", file.path()});
    EXPECT_EQ(r.status, kExitFailed);
    EXPECT_EQ(r.out, "End of Analize Page Number=1\n");
    EXPECT_EQ(r.err,
              "Main: 1行目実行エラー\nx=1/0\n"
              "bromwich-cli run: division by zero: the divisor 0 is 0 in 1/0\n");
  }
  {
    ProgramFile file("next\r\nend\r\n");
    auto r = RunTool({"run", file.path()});
    EXPECT_EQ(r.status, kExitFailed);
    EXPECT_EQ(r.out, "Code Error1\n");
    EXPECT_EQ(r.err, "Main: 1行目解析エラー\nnext:Forが無い\n");
  }
  {
    ProgramFile file("");
    auto r = RunTool({"run", file.path()});
    EXPECT_EQ(r.status, kExitFailed);
    EXPECT_EQ(r.out, "Code Error0\n");
  }
  // A file that cannot be opened leaves standard output empty, and the message has to name it.
  auto missing = RunTool({"run", "/nonexistent/dir/none.Prg"});
  EXPECT_EQ(missing.status, kExitFailed);
  EXPECT_TRUE(missing.out.empty());
  EXPECT_NE(missing.err.find("none.Prg"), std::string::npos);
}

TEST(CliRun, OptionsForPPrecisionAndNames) {
  ProgramFile returnP("Return p\r\nend\r\n");
  // Without an option p is 1+1j. The value of --p may follow as the next argument or after an
  // equals sign, as below.
  EXPECT_EQ(RunTool({"run", returnP.path()}).out, "Result=1+1j\n");
  EXPECT_EQ(RunTool({"run", "--p", "2,-3", returnP.path()}).out, "Result=2-3j\n");
  EXPECT_EQ(RunTool({"run", "--full-precision", "--p=1E+20,0.5", returnP.path()}).out,
            "Result=1E+20+0.5j\n");
  // Without p the program still passes the analysis and fails only when Return p is evaluated, as
  // the line on standard output shows.
  auto noP = RunTool({"run", "--no-p", returnP.path()});
  EXPECT_EQ(noP.status, kExitFailed);
  EXPECT_EQ(noP.out, "End of Analize Page Number=1\n");
  ProgramFile pi("Return π\r\nend\r\n");
  EXPECT_EQ(RunTool({"run", pi.path()}).out, "Result=3.14159\n");
  EXPECT_EQ(RunTool({"run", "--full-precision", pi.path()}).out, "Result=3.14159265358979\n");
  // Names ignore case by default, so x finds X and 1+10 gives 11. With --case-sensitive x has no
  // value and the run fails.
  ProgramFile names("X=1\r\nReturn x+g\r\nend\r\n");
  EXPECT_EQ(RunTool({"run", "--line", "g=10", names.path()}).out, "Result=11\n");
  EXPECT_EQ(RunTool({"run", "--case-sensitive", "--line", "g=10", names.path()}).status,
            kExitFailed);
}

TEST(CliRun, BadUsageExitsTwo) {
  ProgramFile file("end\r\n");
  // Each list breaks one rule: no file, one number for p, text instead of numbers, values that are
  // not finite, --p together with --no-p, two files. 1e999 belongs with the infinities because it
  // overflows a double. All must be refused with exit 2 before anything is printed to standard
  // output.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"run"},
                                             {"run", "--p", "1", file.path()},
                                             {"run", "--p", "a,b", file.path()},
                                             {"run", "--p", "nan,inf", file.path()},
                                             {"run", "--p", "1,-inf", file.path()},
                                             {"run", "--p=1e999,0", file.path()},
                                             {"run", "--p", "1,1", "--no-p", file.path()},
                                             {"run", file.path(), file.path()}}) {
    auto r = RunTool(args);
    EXPECT_EQ(r.status, kExitUsage) << args.size();
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
  }
}

TEST(CliRun, ReadsCp932Files) {
  // "'テスト" CR LF "正解=5" CR LF "Return 正解" CR LF "end", in CP932.
  ProgramFile file(
      "'\x83\x65\x83\x58\x83\x67\r\n\x90\xb3\x89\xf0=5\r\nReturn \x90\xb3\x89\xf0\r\nend\r\n");
  auto r = RunTool({"run", file.path()});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, "Result=5\n");
}

TEST(CliRun, InterruptStopsAnEndlessProgram) {
  ProgramFile file("i=0\r\nDo\r\ni=i+1\r\nLoop\r\nend\r\n");
  // Both files lie in the program's directory, so the destructor of ProgramFile removes them too.
  const std::string out = file.path() + ".out", err = file.path() + ".err";
  const std::string command = std::string("timeout --preserve-status -s INT 1 ") +
                              BROMWICH_CLI_PATH + " run " + file.path() + " >" + out + " 2>" + err;
  // std::system returns a wait status, not an exit code, so WEXITSTATUS has a meaning only once
  // WIFEXITED holds.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kExitFailed);
  std::ifstream o(out), e(err);
  const std::string stdoutText((std::istreambuf_iterator<char>(o)), {});
  const std::string stderrText((std::istreambuf_iterator<char>(e)), {});
  // The analysis line proves that the program was already past parsing when the signal stopped it.
  EXPECT_EQ(stdoutText, "End of Analize Page Number=1\n");
  EXPECT_EQ(stderrText, "実行時異常終了\nプログラム実行中断\n");
}

TEST(CliInvertProgram, StepFunctionSampleInvertsToAUnitStep) {
  ProgramFile file(ToUtf8(SampleInvText(0)));
  auto r = test::RunTool({"invert", "--csv", file.path()});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  std::istringstream rows(r.out);
  std::string row;
  std::getline(rows, row);
  EXPECT_TRUE(row.starts_with("n,t,real,imag,y"));
  int checked = 0;
  while (std::getline(rows, row)) {
    double n, t, re, im, y;
    // Only the first five columns are read, and a row that does not supply all five numbers ends
    // the test.
    ASSERT_EQ(std::sscanf(row.c_str(), "%lf,%lf,%lf,%lf,%lf", &n, &t, &re, &im, &y), 5);
    // Away from the jump at t = 1 and from the ends of the period, f(t) = H(t − 1).
    if ((t > 0.3 && t < 0.8) || (t > 1.3 && t < 4.0)) {
      EXPECT_NEAR(y, t > 1 ? 1.0 : 0.0, 0.02) << "t=" << t;
      ++checked;
    }
  }
  // Without this count the test would pass even if no row fell inside the two windows.
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace bromwich::cli
