/*
 * Checks that invert-data reads saved results back faithfully and that invert refuses bad options
 * before it runs a program. Reference files are made in process from a fake program, not by the
 * tool, so the tool's output is held against an independent result; output is also fed back in for
 * a second pass. Other tests cover unreadable data, samples at the limits of double, and what
 * --output does to a device or a symbolic link.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cmath>
#include <filesystem>

#include "cli/run_tool.h"
#include "files/text_file.h"
#include "support/data_result_compare.h"
#include "support/temp_dir.h"
#include "transform/core/data_text.h"
#include "transform/generation_fakes.h"

namespace bromwich::cli {
namespace {

using bromwich::test::TempDir;
using test::RunTool;

// The data/result file of 1/(p+1) with the window's defaults, listing included.
std::string SaveExample(const TempDir& dir, const std::string& name) {
  // The run keeps its default parameters, which give the 256 data lines the tests count on. The
  // checks here are EXPECT and not ASSERT, since ASSERT can only be used in a function returning
  // void.
  bromwich::test::TransformRun run;
  bromwich::test::FakeProgram program([](bromwich::test::Complex p) { return 1.0 / (p + 1.0); });
  EXPECT_EQ(bromwich::test::GenerateAndInvert(run, program), GenerationOutcome::Succeeded);
  const Text listing = U"return 1/(p+1)\r\nend";
  EXPECT_TRUE(
      WriteTextFile(dir.File(name), DataResultFileText(run.params, run.channels, &listing)));
  return dir.File(name);
}

// Compares two data/result texts line by line; y (the last field) to its four digits.
void ExpectSameResult(const std::string& got, const std::string& want, std::size_t lines) {
  const auto a = SplitLines(FromUtf8(got));
  // Only the lines of got are counted. want may be longer, as a saved file goes on with the
  // program listing after its data.
  ASSERT_EQ(a.size(), lines);
  bromwich::test::ExpectSameDataResult(a, SplitLines(FromUtf8(want)), lines);
}

TEST(CliInvertData, ReproducesTheSavedResult) {
  TempDir dir;
  const std::string file = SaveExample(dir, "e.Ldt");
  auto r = RunTool({"invert-data", file});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_TRUE(r.err.empty());
  EXPECT_TRUE(r.out.ends_with("\r\n"));
  // The heading of the program listing must be absent: the input file has a listing, but
  // invert-data does not carry it over.
  EXPECT_EQ(r.out.find("変換関数作成プログラムリスト"), std::string::npos);
  // Three lines stand before the data, the second of them holding the parameters, and then come N
  // = 256 rows.
  ExpectSameResult(r.out, dir.ReadBytes("e.Ldt"), 3 + 256);

  // The same through --output, and read back once more.
  auto w = RunTool({"invert-data", "--output", dir.File("again.Ldt"), file});
  ASSERT_EQ(w.status, kExitOk) << w.err;
  EXPECT_TRUE(w.out.empty());
  EXPECT_EQ(dir.ReadBytes("again.Ldt"), r.out);
  // These options spell out the layout that the calls above read without any, and they use both
  // ways of giving a value, with "=" and as the next argument.
  auto twice = RunTool({"invert-data", "--param-row=2", "--top-row", "4", "--column", "1",
                        "--delimiter", ",", dir.File("again.Ldt")});
  ASSERT_EQ(twice.status, kExitOk);
  ExpectSameResult(twice.out, r.out, 3 + 256);
}

TEST(CliInvertData, CsvRows) {
  TempDir dir;
  dir.WriteBytes("d.txt", "N T g\n4;5;1\n0;-0\n4;0\n0;0\n0;0\n");
  auto r = RunTool({"invert-data", "--csv", "--param-row", "2", "--top-row", "3", "--delimiter",
                    ";", dir.File("d.txt")});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // A single sample 4 at k = 1 with γ = 0.2: y = e^(γt)·cos(πn/2), at n = 3 a zero up to the
  // FFT's rounding; the -0 is written as 0. The lines end in LF, as other tools expect.
  const std::string rows =
      "n,t,real,imag,y\n"
      "0,0,0,0,1\n"
      "1,1.25,4,0,0\n"
      "2,2.5,0,0,-1.6487212707001282\n"
      "3,3.75,0,0,";
  ASSERT_TRUE(r.out.starts_with(rows)) << r.out;
  EXPECT_TRUE(r.out.ends_with("\n"));
  EXPECT_LT(std::fabs(std::stod(r.out.substr(rows.size()))), 1e-15) << r.out;
}

TEST(CliInvertData, FailedReadsWriteNothing) {
  TempDir dir;
  const std::string file = SaveExample(dir, "e.Ldt");
  dir.WriteBytes("big.Ldt", "h\n8192,5,5\nx\n1,2\n");
  // The reads fail for different reasons, among them a file that does not exist, N = 8192 above
  // the limit of 4096, and data said to start on the parameter row itself.
  const std::vector<std::vector<std::string>> cases = {
      {"invert-data", "--output", dir.File("out.Ldt"), dir.File("missing.Ldt")},
      {"invert-data", "--output", dir.File("out.Ldt"), dir.File("big.Ldt")},
      {"invert-data", "--output", dir.File("out.Ldt"), "--column", "4", file},
      {"invert-data", "--output", dir.File("out.Ldt"), "--param-row", "3", "--top-row", "3", file},
  };
  for (const auto& args : cases) {
    auto r = RunTool(args);
    EXPECT_EQ(r.status, kExitFailed) << args.back();
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(r.err.starts_with("データ読込み失敗\n")) << r.err;
    // The heading alone is not enough; some reason has to follow it.
    EXPECT_GT(r.err.size(), std::string("データ読込み失敗\n").size());
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.Ldt")));
  }
  EXPECT_EQ(RunTool({"invert-data"}).status, kExitUsage);
  // Rows and columns count from 1, so 0 is as wrong as text. Such values are usage errors, whereas
  // a number that is valid but does not fit the file fails as a read, as in the cases above.
  for (const char* option : {"--param-row", "--top-row", "--column"}) {
    for (const char* value : {"x", "0", "-1"}) {
      auto r = RunTool({"invert-data", option, value, file});
      EXPECT_EQ(r.status, kExitUsage) << option << " " << value;
      EXPECT_NE(r.err.find(option), std::string::npos);
    }
  }
}

// Samples near the largest double: the scales stay defined (the sanitizer build checks the
// conversions) and the run completes.
TEST(CliInvertData, SamplesNearTheLargestDouble) {
  TempDir dir;
  // 1.7E308 is just under the largest double, about 1.798E308, and 4.9E-324 is the smallest
  // subnormal one. The output shows the first with 17 digits, as 1.6999999999999999e+308.
  dir.WriteBytes("d.txt", "h\n4,5,0.001\nx\n1.7E308,0\n0,4.9E-324\n0,0\n0,0\n");
  const auto data = RunTool({"invert-data", "--csv", dir.File("d.txt")});
  EXPECT_EQ(data.status, kExitOk) << data.err;
  EXPECT_NE(data.out.find("1.6999999999999999e+308"), std::string::npos) << data.out;
  // Results beyond the doubles: written, then reported as not finite.
  dir.WriteBytes("inf.txt", "h\n4,5,5\nx\n1.7E308,0\n-1.7E308,4.9E-324\n0,0\n0,1E308\n");
  const auto huge = RunTool({"invert-data", "--csv", dir.File("inf.txt")});
  EXPECT_EQ(huge.status, kExitFailed);
  EXPECT_NE(huge.err.find("not finite"), std::string::npos) << huge.err;
  dir.WriteBytes("huge.Prg", "return 3.4E306\r\nend\r\n");
  const auto program = RunTool({"invert", "--N", "8", "--csv", dir.File("huge.Prg")});
  // Only a usage error is ruled out, as the options are valid; the run itself may succeed or fail.
  EXPECT_NE(program.status, kExitUsage) << program.err;
}

// --output into a device or through a symbolic link keeps what is at the path.
TEST(CliInvertData, OutputKeepsDevicesAndLinks) {
  TempDir dir;
  const std::string file = SaveExample(dir, "e.Ldt");
  const std::string null = dir.File("null");
  // Device 1,3 is the null device on Linux. Making a node in the temporary directory keeps the
  // system's own /dev/null out of the test; it takes privileges, so without them this part is left
  // out.
  const bool device = ::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (device) {
    EXPECT_EQ(RunTool({"invert-data", "--output", null, file}).status, kExitOk);
    struct stat st {};
    // lstat looks at the path itself, which shows whether the node is still a character device or
    // was replaced by a regular file.
    ASSERT_EQ(::lstat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
  std::filesystem::create_symlink("e.Ldt", dir.Path() / "link.Ldt");
  // The link leads to the input file, so the input has to be read completely before the output is
  // opened for writing. Afterwards the link must still be a link and its target must hold the CSV.
  EXPECT_EQ(RunTool({"invert-data", "--csv", "--output", dir.File("link.Ldt"), file}).status,
            kExitOk);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "link.Ldt"));
  EXPECT_TRUE(dir.ReadBytes("e.Ldt").starts_with("n,t,real,imag,y"));
}

TEST(CliInvert, ValidatesItsOptions) {
  TempDir dir;
  // If this program ran, it would fail with kExitFailed. Getting kExitUsage below therefore proves
  // that the options are checked before the program is run.
  dir.WriteBytes("div.Prg", "return 1/0\r\nend\r\n");
  // 2 and 8192 are powers of two just outside the range 4 to 4096; the others are not powers of
  // two at all.
  for (const char* n : {"2", "100", "8192", "0", "-4"}) {
    auto r = RunTool({"invert", "--N", n, dir.File("div.Prg")});
    EXPECT_EQ(r.status, kExitUsage) << n;
    EXPECT_NE(r.err.find("power of two"), std::string::npos);
  }
  // The infinities and nan can be read as numbers but are not usable parameters, and 1e999 is
  // beyond the range of double.
  for (const char* x : {"abc", "nan", "inf", "-inf", "1e999"}) {
    for (const char* option : {"--T", "--gamma0"}) {
      auto r = RunTool({"invert", option, x, dir.File("div.Prg")});
      EXPECT_EQ(r.status, kExitUsage) << option << " " << x;
      EXPECT_NE(r.err.find(option), std::string::npos);
    }
  }
  EXPECT_EQ(RunTool({"invert"}).status, kExitUsage);
  auto missing = RunTool({"invert", dir.File("none.Prg")});
  // A program file that is missing is a failure and not a usage error, and the message has to name
  // the file.
  EXPECT_EQ(missing.status, kExitFailed);
  EXPECT_NE(missing.err.find("none.Prg"), std::string::npos);
  // A program that fails (or a build that cannot run programs yet) fails without output.
  auto failing =
      RunTool({"invert", "--N", "4", "--output", dir.File("o.Ldt"), dir.File("div.Prg")});
  EXPECT_EQ(failing.status, kExitFailed);
  EXPECT_TRUE(failing.out.empty());
  EXPECT_NE(failing.err.find("数値計算実行時エラー\n"), std::string::npos) << failing.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("o.Ldt")));
  // Parameters the generation refuses are bad options that name the option and its range.
  const std::vector<std::pair<std::vector<std::string>, std::string>> refusals = {
      {{"--T", "0"}, "bromwich-cli invert: --T must be above 0, not 0"},
      {{"--T", "-1"}, "bromwich-cli invert: --T must be above 0, not -1"},
      {{"--gamma0", "0"}, "bromwich-cli invert: --gamma0 must not be 0"},
      {{"--N", "2"}, "bromwich-cli invert: --N must be a power of two from 4 to 4096, not 2"},
  };
  for (const auto& [options, message] : refusals) {
    std::vector<std::string> args = {"invert"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(dir.File("div.Prg"));
    auto refused = RunTool(args);
    EXPECT_EQ(refused.status, kExitUsage) << message;
    EXPECT_TRUE(refused.out.empty());
    // Only the start is compared, so more text may follow the message.
    EXPECT_TRUE(refused.err.starts_with(message)) << refused.err;
  }
  // The help states the same range.
  EXPECT_NE(RunTool({"invert", "--help"}).out.find("a power of two from 4 to 4096"),
            std::string::npos);
}

}  // namespace
}  // namespace bromwich::cli
