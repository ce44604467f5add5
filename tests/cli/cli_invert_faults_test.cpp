/*
 * Drives invert and invert-data into failures and edge cases, checking the exit status together
 * with the message, the text written or whether an output file was left behind. Programs and data
 * come from a temporary directory or through standard input, and in several tests the text of
 * invert becomes the input of invert-data. The interrupt test starts the real executable through a
 * shell, because the signal has to reach a separate process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "cli/run_tool.h"
#include "support/temp_dir.h"

namespace bromwich::cli {
namespace {

using bromwich::test::TempDir;
using test::RunTool;

constexpr const char* kOneOverPPlusOne = "return 1/(p+1)\r\nend\r\n";

TEST(CliInvertFaults, ParametersInExponentFormWork) {
  TempDir dir;
  dir.WriteBytes("e.Prg", kOneOverPPlusOne);
  // T = 1E+05 makes γ = 5E-05: p carries a part in exponent form.
  auto r = RunTool({"invert", "--N", "8", "--T", "1E+05", "--csv", dir.File("e.Prg")});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // The first sample is taken at p = 5E-05, where 1/(p+1) is about 0.99995; times N/T = 8/1E+05 =
  // 8E-05 that gives 7.9996E-05.
  EXPECT_TRUE(r.out.starts_with("n,t,real,imag,y\n0,0,7.9996000199989992e-05,0,"));
}

TEST(CliInvertFaults, AFailedSampleNamesKAndPAndWhy) {
  TempDir dir;
  // With the default T = 5 and γ0 = 5, p = 1 + j·2πk/5. The imaginary part is 2.51 at k = 2 and
  // 3.77 at k = 3, so k = 3 is the first sample to enter the branch that divides by zero.
  dir.WriteBytes("f.Prg",
                 "If Image(p) > 3 Then\r\nreturn 1/(p-p)\r\nEnd If\r\nreturn 1\r\nend\r\n");
  auto r = RunTool({"invert", "--N", "8", "--output", dir.File("o.Ldt"), dir.File("f.Prg")});
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_FALSE(std::filesystem::exists(dir.File("o.Ldt")));
  EXPECT_NE(
      r.err.find("数値計算実行時エラー\n"
                 "bromwich-cli invert: the generation failed at sample k = 3 of 0 ... 4, "
                 "p = 1+3.76991118430775j\n"
                 "bromwich-cli invert: division by zero: the divisor (p-p) is 0 in 1/(p-p)\n"),
      std::string::npos)
      << r.err;
}

TEST(CliInvertFaults, AResultThatIsNotFiniteIsWrittenAndFails) {
  TempDir dir;
  dir.WriteBytes("big.Prg", "return (1E+300)\r\nend\r\n");
  // These options are accepted, since exp(3*700/4) = exp(525), about 1E228, is still a double. At
  // t = 0.25 the factor exp(175), about 1E76, meets values of the order of 1E300 and the product
  // overflows.
  auto r =
      RunTool({"invert", "--N", "4", "--T", "1", "--gamma0", "700", "--csv", dir.File("big.Prg")});
  // Unlike a failed sample, which leaves no file, an overflow in the result still gives the full
  // text; only the status and the message tell of it.
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_NE(r.out.find("\n1,0.25,2.0000000000000001e+300,0,inf\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err,
            "bromwich-cli invert: the first value of f(t) that is not finite (inf or nan) stands "
            "at n = 1, t = 0.25; the text was written all the same\n");
}

TEST(CliInvertFaults, DashIsStandardInputAndOutput) {
  TempDir dir;
  // The first "-" is the value of --output, the second is the program. Neither may be taken as a
  // file name, hence the check that no file called "-" appears.
  auto r = RunTool({"invert", "--N", "8", "--csv", "--output", "-", "-"}, kOneOverPPlusOne);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_FALSE(std::filesystem::exists("-"));
  dir.WriteBytes("e.Prg", kOneOverPPlusOne);
  EXPECT_EQ(r.out, RunTool({"invert", "--N", "8", "--csv", dir.File("e.Prg")}).out);
  auto text = RunTool({"invert", "--N", "8", dir.File("e.Prg")});
  auto data = RunTool({"invert-data", "--output", "-", "-"}, text.out);
  ASSERT_EQ(data.status, kExitOk) << data.err;
  EXPECT_TRUE(data.out.starts_with("Word Number,"));
  auto run = RunTool({"run", "--p", "1,0", "-"}, kOneOverPPlusOne);
  EXPECT_EQ(run.out, "Result=0.5\n");
}

TEST(CliInvertFaults, InvertDataRefusesParametersTheGenerationRefuses) {
  TempDir dir;
  dir.WriteBytes("e.Prg", kOneOverPPlusOne);
  dir.WriteBytes("e.Ldt", RunTool({"invert", "--N", "8", dir.File("e.Prg")}).out);
  // A comma file read with ";": T and γ0 read as 0.
  auto r = RunTool(
      {"invert-data", "--delimiter", ";", "--output", dir.File("o.Ldt"), dir.File("e.Ldt")});
  // The status is kExitFailed and not kExitUsage, because the bad value comes from the file's
  // contents. T is checked before γ0, so the message names T although both were read as 0.
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_EQ(r.err, "データ読込み失敗\nT=0 は 0 より大きくなければなりません\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("o.Ldt")));
}

// invert writes only what invert-data reads back in the same class; the rest it refuses.
TEST(CliInvertFaults, WrittenParametersReadBack) {
  TempDir dir;
  // The pole lies at -10 to stay clear of the samples: γ0 = -5 with T = 5 puts the first one at p
  // = -1, where 1/(p+1) would divide by zero.
  dir.WriteBytes("e.Prg", "return 1/(p+10)\r\nend\r\n");
  // The values cover both written forms, plain and with an exponent, and 1e-320 is a subnormal
  // double. 710 is allowed at N = 8 although exp(710) overflows, because the largest exponent
  // needed is 7*710/8 = 621.25.
  const std::pair<const char*, const char*> written[] = {
      {"-5", "    8    ,  5.000E+00 ,  -5.0\r\n"},
      {"0.0004", "    8    ,  5.000E+00 ,   4E-04\r\n"},
      {"-0.0004", "    8    ,  5.000E+00 ,  -4E-04\r\n"},
      {"1e-320", "    8    ,  5.000E+00 ,   1E-320\r\n"},
      {"710", "    8    ,  5.000E+00 ,   710.0\r\n"},
  };
  for (const auto& [gamma0, line] : written) {
    auto r = RunTool({"invert", "--N", "8", "--gamma0", gamma0, "--output", dir.File("g.Ldt"),
                      dir.File("e.Prg")});
    ASSERT_EQ(r.status, kExitOk) << gamma0 << r.err;
    EXPECT_NE(dir.ReadBytes("g.Ldt").find(line), std::string::npos) << gamma0;
    auto back = RunTool({"invert-data", "--output", dir.File("b.Ldt"), dir.File("g.Ldt")});
    EXPECT_EQ(back.status, kExitOk) << gamma0 << back.err;
    EXPECT_NE(dir.ReadBytes("b.Ldt").find(line), std::string::npos) << gamma0;
  }
  // exp overflows a double above about 709.78. For N = 4 the exponent is 3*950/4 = 712.5; for N =
  // 4096 it is 4095*710/4096, about 709.83, so the 710 accepted above at N = 8 is refused here.
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"--N", "4", "--gamma0", "950"},
       "bromwich-cli invert: --gamma0 950 is too large for N = 4: exp((N-1)*gamma0/N) must stay "
       "within the doubles"},
      {{"--N", "4096", "--gamma0", "710"},
       "bromwich-cli invert: --gamma0 710 is too large for N = 4096"},
  };
  for (const auto& [options, message] : refused) {
    std::vector<std::string> args = {"invert"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(dir.File("e.Prg"));
    auto r = RunTool(args);
    EXPECT_EQ(r.status, kExitUsage) << message;
    EXPECT_TRUE(r.err.starts_with(message)) << r.err;
  }
}

TEST(CliInvertFaults, InvertDataCountsRowsWithoutNumbers) {
  auto r = RunTool({"invert-data", "--csv", "-"}, "h\n4,5,5\nx\n1,2\n1\nx,y\n3,4\n");
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.err,
            "bromwich-cli invert-data: 2 data rows have no number in field 1 or 2 (read as 0 or "
            "as the row before), the first at line 5; check --delimiter and --column\n");
}

TEST(CliInvertFaults, InterruptStopsTheGenerationAndWritesNothing) {
  TempDir dir;
  // Far longer than the second after which the interrupt comes.
  dir.WriteBytes("slow.Prg", "For i = 1 To 200000\r\nNext\r\nreturn 1/(p+1)\r\nend\r\n");
  // Without --preserve-status, timeout would exit with its own code 124 after sending the signal,
  // and the tool's status could not be checked.
  const std::string command = std::string("timeout --preserve-status -s INT 1 ") +
                              BROMWICH_CLI_PATH + " invert --N 4096 --output " + dir.File("o.Ldt") +
                              " " + dir.File("slow.Prg") + " >" + dir.File("out") + " 2>" +
                              dir.File("err");
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kExitFailed);
  EXPECT_FALSE(std::filesystem::exists(dir.File("o.Ldt")));
  EXPECT_EQ(dir.ReadBytes("out"), "");
  EXPECT_TRUE(dir.ReadBytes("err").ends_with("プログラム実行中断\n")) << dir.ReadBytes("err");
}

}  // namespace
}  // namespace bromwich::cli
