/*
 * Checks the talbot command against known inverse transforms, then its CSV layout, the options it
 * refuses, its report of a failing node and its stop on an interrupt. The last test turns to
 * invert --check, which adds a comparison value and a difference to each row. Each test writes
 * small programs into a temporary directory and runs the tool on them, and CsvRows turns the
 * output back into numbers where values are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "cli/run_tool.h"
#include "support/temp_dir.h"

namespace bromwich::cli {
namespace {

using bromwich::test::TempDir;
using test::RunTool;

// The rows of a CSV as numbers (an empty field reads as NaN); the header is dropped.
std::vector<std::vector<double>> CsvRows(const std::string& csv) {
  std::vector<std::vector<double>> rows;
  std::istringstream lines(csv);
  std::string line;
  // Reads the header line and drops it, since stod would throw on its column names.
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    // getline cuts at LF only. A CR left in place would hide a trailing comma from the test below.
    if (line.ends_with('\r')) line.pop_back();
    std::vector<double> row;
    std::istringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) row.push_back(field.empty() ? NAN : std::stod(field));
    // getline yields no field after a last comma: "1,2," gives two fields, and the empty third one
    // is added here so that every column keeps its index.
    if (line.ends_with(',')) row.push_back(NAN);
    rows.push_back(row);
  }
  return rows;
}

// A transform as a one-line program, its inverse f, and the last whole time at which the two are
// compared.
struct ClosedForm {
  const char* program;
  // A plain function pointer is enough, because the lambdas in the table capture nothing.
  double (*f)(double);
  double tMax;  // oscillating f lose accuracy beyond ω·t ≈ M/3
};

// The accuracy study (bench_talbot) found 1E-10 of the largest |f| at the default M for every
// form of the table over t = 0.1 … 10 (sin t up to t = 8, cos 2t up to t = 3) on the unshifted
// contour, σ = 0 (their singularities lie at Re p ≤ 0; the default σ = 1 costs e^(σt) in rounding).
TEST(CliTalbot, ClosedFormsToTenDigits) {
  const ClosedForm forms[] = {
      {"Return 1/(p+1)", [](double t) { return std::exp(-t); }, 10},
      {"Return 1/(p^2+1)", [](double t) { return std::sin(t); }, 8},
      {"Return p/(p^2+4)", [](double t) { return std::cos(2 * t); }, 3},
      {"Return 1/(p+1)^2", [](double t) { return t * std::exp(-t); }, 10},
      {"Return 1/Sqrt(p)", [](double t) { return 1 / std::sqrt(std::numbers::pi * t); }, 10},
      {"Return Exp(-Sqrt(p))",
       [](double t) {
         return std::exp(-1 / (4 * t)) / (2 * std::sqrt(std::numbers::pi) * std::pow(t, 1.5));
       },
       10},
      {"Return Log(p)/p", [](double t) { return -std::numbers::egamma - std::log(t); }, 10},
  };
  TempDir dir;
  for (const auto& form : forms) {
    dir.WriteBytes("f.Prg", std::string(form.program) + "\r\nEnd\r\n");
    // Three times below 1, then the whole numbers up to tMax. For tMax = 3 this gives
    // 0.1,0.2,0.5,1,2,3, the six rows expected below.
    std::string at = "0.1,0.2,0.5";
    for (int t = 1; t <= form.tMax; ++t) {
      at += ',';
      at += std::to_string(t);
    }
    const auto r = RunTool({"talbot", "--sigma", "0", "--at", at, dir.File("f.Prg")});
    ASSERT_EQ(r.status, kExitOk) << form.program << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const auto rows = CsvRows(r.out);
    ASSERT_EQ(rows.size(), 3 + static_cast<std::size_t>(form.tMax)) << form.program;
    double scale = 0;
    // The error is measured against the largest |f| of the form, not against each value, since sin
    // t and cos 2t pass close to zero. For 1/√(πt) the largest is 1.784 at t = 0.1, which allows
    // an error of about 1.8E-10.
    for (const auto& row : rows) scale = std::max(scale, std::fabs(form.f(row[0])));
    for (const auto& row : rows) {
      EXPECT_NEAR(row[1], form.f(row[0]), 1e-10 * scale) << form.program << " t=" << row[0];
    }
  }
}

TEST(CliTalbot, CsvAtTimesAndOnTheGrid) {
  TempDir dir;
  dir.WriteBytes("sin.Prg", "Return 1/(p^2+1)\r\nEnd\r\n");
  const auto r = RunTool({"talbot", "--at", "1,2,3", dir.File("sin.Prg")});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_TRUE(r.out.starts_with("t,f\n1,0.8414709848"));
  // Standard output has bare LF line ends, even though the program file has CR LF.
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
  EXPECT_TRUE(r.out.ends_with("\n"));
  // "-" reads the program from standard input, as run and invert do.
  EXPECT_EQ(RunTool({"talbot", "--at", "1,2,3", "-"}, "Return 1/(p^2+1)\nEnd\n").out, r.out);

  // The step is T/N = 2/8 = 0.25 and the grid leaves out t = 0, so seven rows run from 0.25 to
  // 1.75.
  const auto grid = RunTool({"talbot", "--M", "16", "--N", "8", "--T", "2", dir.File("sin.Prg")});
  ASSERT_EQ(grid.status, kExitOk) << grid.err;
  const auto rows = CsvRows(grid.out);
  ASSERT_EQ(rows.size(), 7u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Exact equality is fair here: multiples of 0.25 have an exact binary form.
    EXPECT_EQ(rows[i][0], static_cast<double>(i + 1) * 0.25);
    EXPECT_NEAR(rows[i][1], std::sin(rows[i][0]), 1e-9);
  }
  // Without --T the first time is 0.625 = 5/8, which pins the default T to 5. The 12 characters
  // compared end just after "0.".
  EXPECT_EQ(RunTool({"talbot", "--N", "8", dir.File("sin.Prg")}).out.substr(0, 12),
            "t,f\n0.625,0.");
}

TEST(CliTalbot, RefusesBadOptions) {
  TempDir dir;
  dir.WriteBytes("sin.Prg", "Return 1/(p^2+1)\r\nEnd\r\n");
  const std::string file = dir.File("sin.Prg");
  // Times must be finite and positive with no empty item, and --at excludes the grid options,
  // though one of the two ways is required. M = 3 and M = 65 are refused, while other tests here
  // use 16 and 32.
  const std::vector<std::vector<std::string>> cases = {
      {"--at", "0"},
      {"--at", "1,-2"},
      {"--at", "1,,2"},
      {"--at", "abc"},
      {"--at", "nan"},
      {"--at", "1e999"},
      {"--at", "1", "--N", "8"},
      {},
      {"--M", "3", "--at", "1"},
      {"--M", "65", "--at", "1"},
      {"--M", "x", "--at", "1"},
      {"--N", "100"},
      {"--T", "0"},
  };
  for (auto args : cases) {
    // The command goes in front and the file at the end, so even the empty case has an args[1] for
    // the message.
    args.insert(args.begin(), "talbot");
    args.push_back(file);
    const auto r = RunTool(args);
    EXPECT_EQ(r.status, kExitUsage) << args[1];
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("bromwich-cli talbot: "), std::string::npos) << r.err;
  }
  // A missing program file is a failed run, not bad usage.
  EXPECT_EQ(RunTool({"talbot", "--at", "1", dir.File("none.Prg")}).status, kExitFailed);
}

TEST(CliTalbot, AFailingNodeIsNamed) {
  TempDir dir;
  // Real(p) is 0 at the node θ = π/2, k = M/2.
  dir.WriteBytes("f.Prg", "Return 1/Real(p)\r\nEnd\r\n");
  // Sigma has to be 0: a shift would move the node off Real(p) = 0 and the division would succeed.
  // The imaginary part reported below is 2M/(5t) · θ = 6.4 · π/2 = 10.0531.
  const auto r = RunTool({"talbot", "--sigma", "0", "--M", "32", "--at", "2", dir.File("f.Prg")});
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_TRUE(r.out.empty());
  // The interpreter's own message with the line comes along with the one that names the time and
  // the node.
  EXPECT_NE(r.err.find("行目実行エラー"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("bromwich-cli talbot: the program failed at t = 2, node k = 16 of M = 32, "
                       "p = 0+10.053096491487338j\n"),
            std::string::npos)
      << r.err;
}

// Ctrl+C in the real executable: the run stops, nothing is written, exit 1.
TEST(CliTalbot, InterruptStops) {
  TempDir dir;
  // The long loop keeps the first evaluations busy well past the 300 ms before the signal.
  dir.WriteBytes("slow.Prg", "For i=1 To 100000\r\nx=Sin(p)\r\nNext\r\nReturn 1/p\r\nEnd\r\n");
  const int status = test::InterruptedRun("talbot --at 1,2 " + dir.File("slow.Prg"),
                                          dir.File("out"), dir.File("err"), 300);
  ASSERT_TRUE(status >= 0 && WIFEXITED(status)) << "killed by the signal";
  EXPECT_EQ(WEXITSTATUS(status), kExitFailed);
  EXPECT_EQ(dir.ReadBytes("out"), "");
  EXPECT_TRUE(dir.ReadBytes("err").ends_with("プログラム実行中断\n")) << dir.ReadBytes("err");
}

TEST(CliInvertCheck, FlagsAPoleRightOfGammaAndPassesASmoothResult) {
  TempDir dir;
  dir.WriteBytes("pole.Prg", "Return 1/(p-2)\r\nEnd\r\n");
  dir.WriteBytes("exp.Prg", "Return 1/(p+1)\r\nEnd\r\n");
  // The pole lies at p = 2, but gamma = 5/5 = 1 puts the line of integration to its left, so the
  // inversion gives a wrong f. The check warns of this and leaves the exit status at success.
  const auto pole =
      RunTool({"invert", "--check", "--csv", "--gamma0", "5", "--T", "5", dir.File("pole.Prg")});
  ASSERT_EQ(pole.status, kExitOk) << pole.err;
  EXPECT_TRUE(pole.err.starts_with("bromwich-cli invert: check: largest |y - f_check| = "))
      << pole.err;
  EXPECT_NE(pole.err.find("not to be trusted"), std::string::npos);
  EXPECT_NE(pole.err.find("singularity to the right of gamma = gamma0/T = 1"), std::string::npos);

  const auto smooth = RunTool({"invert", "--check", "--csv", dir.File("exp.Prg")});
  ASSERT_EQ(smooth.status, kExitOk) << smooth.err;
  // The largest difference and the FFT's own estimate there, no warning.
  EXPECT_EQ(std::count(smooth.err.begin(), smooth.err.end(), '\n'), 2) << smooth.err;
  // The default step is 5/256 = 0.01953125, so n = 2 is t = 0.0390625.
  EXPECT_NE(smooth.err.find("\nbromwich-cli invert: the FFT's own error estimate at t = 0.0390625"),
            std::string::npos)
      << smooth.err;
  EXPECT_NE(smooth.err.find("(n = 2, over n = 2 ... 204; largest |y| there 0.968762)"),
            std::string::npos)
      << smooth.err;
  EXPECT_TRUE(smooth.out.starts_with("n,t,real,imag,y,f_check,diff\n0,0,25.6"));
  const auto rows = CsvRows(smooth.out);
  ASSERT_EQ(rows.size(), 256u);
  // At t = 0 there is no check value: both fields are empty and read as NaN, so the loop starts at
  // n = 1.
  EXPECT_TRUE(std::isnan(rows[0][5]) && std::isnan(rows[0][6]));
  for (std::size_t n = 1; n < rows.size(); ++n) {
    EXPECT_NEAR(rows[n][5], std::exp(-rows[n][1]), 1e-10) << n;
    // The difference is y minus f_check, in that order. Both sides went through decimal text,
    // hence a comparison within a few units in the last place.
    EXPECT_DOUBLE_EQ(rows[n][6], rows[n][4] - rows[n][5]) << n;
  }
  // The data/result text stays as it is; the check is said on standard error only.
  const auto text = RunTool({"invert", "--check", dir.File("exp.Prg")});
  EXPECT_EQ(text.out, RunTool({"invert", dir.File("exp.Prg")}).out);
  EXPECT_EQ(text.err, smooth.err);
  // --M is an option of the check and is refused without it; with it, 70 is out of range.
  EXPECT_EQ(RunTool({"invert", "--M", "16", dir.File("exp.Prg")}).status, kExitUsage);
  EXPECT_EQ(RunTool({"invert", "--check", "--M", "70", dir.File("exp.Prg")}).status, kExitUsage);
}

}  // namespace
}  // namespace bromwich::cli
