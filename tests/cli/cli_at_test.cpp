/*
 * Runs the command-line tool on small program files and compares its numbers with inverse Laplace
 * transforms known in closed form. The at command gives the value at single times, with an error
 * estimate, a method and a status in each CSV row. The invert command with --check compares a
 * whole FFT run with a second calculation. Results arrive on the output stream and remarks on the
 * error stream, so the tests look at both, together with the exit status. Doubtful values count as
 * success unless --strict is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "cli/run_tool.h"
#include "support/temp_dir.h"

namespace bromwich::cli {
namespace {

using bromwich::test::TempDir;
using test::RunTool;

struct AtRow {
  double t, f, error;
  std::string method, status;
};

// Expects the columns t, f, error, method and status in this order, with no comma inside a field.
// The header line is read first and dropped.
std::vector<AtRow> AtRows(const std::string& csv) {
  std::vector<AtRow> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    // An empty field becomes NaN, which fails each tolerance check it meets, while text that is no
    // number makes stod throw.
    auto number = [](const std::string& s) { return s.empty() ? NAN : std::stod(s); };
    rows.push_back({number(fields[0]), number(fields[1]), number(fields[2]), fields[3], fields[4]});
  }
  return rows;
}

struct AtFixture : ::testing::Test {
  // Callers pass just the options: the command name goes in front and the file name at the end.
  // Each call overwrites f.Prg, so a test may run several programs in turn.
  test::Outcome At(const std::string& program, std::vector<std::string> args) {
    dir.WriteBytes("f.Prg", program + "\r\nEnd\r\n");
    args.insert(args.begin(), "at");
    args.push_back(dir.File("f.Prg"));
    return RunTool(args);
  }
  TempDir dir;
};

TEST_F(AtFixture, SmoothValuesAreOkWithinTheTolerance) {
  const auto r = At("Return 1/(p+1)", {"--at", "0.5,1,2"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_TRUE(r.out.starts_with("t,f,error,method,status\n0.5,0.60653065971"));
  for (const AtRow& row : AtRows(r.out)) {
    EXPECT_EQ(row.status, "ok");
    EXPECT_EQ(row.method, "de Hoog");
    // The tolerance is relative to the value: at t = 2, where exp(-2) is about 0.135, the limit is
    // about 1.35e-9. The reported error has to stay below the same limit.
    EXPECT_NEAR(row.f, std::exp(-row.t), 1e-8 * std::exp(-row.t));
    EXPECT_LE(row.error, 1e-8 * std::exp(-row.t));
  }
  // The analytic form of Sqrt(1/p), through the language's own Sqrt.
  const auto sqrt = At("Return 1/Sqrt(p)", {"--at", "1", "--sigma", "0"});
  // The inverse of 1/Sqrt(p) is 1/Sqrt(π t), and acos(-1) supplies π, so the value at t = 1 is
  // about 0.564.
  EXPECT_NEAR(AtRows(sqrt.out).at(0).f, 1 / std::sqrt(std::acos(-1.0)), 1e-10);
  EXPECT_EQ(AtRows(sqrt.out).at(0).status, "ok");
}

// The values that talbot gave wrong without a word, through the language.
TEST_F(AtFixture, FormerlySilentCasesAreRightOrUncertain) {
  const struct {
    const char* program;
    std::vector<std::string> args;
    const char* cause;
  } cases[] = {
      {"Return 4/(p*p+16)", {"--at", "8"}, "de Hoog changes"},
      {"Return 1/(p-2)", {"--at", "6,7,8"}, "singularity right of sigma = 1"},
      {"Return Exp(-p)/p", {"--at", "0.9"}, "F grows left of sigma"},
      {"Return Sqrt(1/p)", {"--at", "1"}, "branch cut"},
  };
  for (const auto& c : cases) {
    const auto r = At(c.program, c.args);
    EXPECT_EQ(r.status, kExitOk) << c.program << r.err;
    // An uncertain value is still printed with a success status. The doubt shows in the status
    // column, and its cause and a suggestion go to the error stream.
    for (const AtRow& row : AtRows(r.out)) EXPECT_EQ(row.status, "uncertain") << c.program;
    EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("; suggestion: "), std::string::npos) << r.err;
    std::vector<std::string> strict = c.args;
    // The same options with --strict turn that doubt into a failed exit status, so scripts can
    // notice it.
    strict.push_back("--strict");
    EXPECT_EQ(At(c.program, strict).status, kExitFailed) << c.program;
  }
  // The pole of 1/(p-2) lies at 2. With sigma = 2.5 the line of integration passes to its right,
  // and the times that were uncertain before now give exp(2t) within the tolerance.
  const auto right = At("Return 1/(p-2)", {"--at", "6,7,8", "--sigma", "2.5"});
  for (const AtRow& row : AtRows(right.out)) {
    EXPECT_EQ(row.status, "ok");
    EXPECT_NEAR(row.f, std::exp(2 * row.t), 1e-8 * std::exp(2 * row.t));
  }
}

// Away from the jumps of a square wave the FFT road and de Hoog agree to 1e-6; the oscillation
// beyond Talbot's nodes stays uncertain at 1e-8 but carries the road's value.
TEST_F(AtFixture, TheFftRoadTakesJumpsAndOscillations) {
  const auto square = At("Return Tanh(p/2)/p", {"--at", "1.5", "--sigma", "0.1", "--tol", "1e-6"});
  ASSERT_EQ(square.status, kExitOk) << square.err;
  const AtRow row = AtRows(square.out).at(0);
  EXPECT_EQ(row.method, "FFT");
  EXPECT_EQ(row.status, "ok");
  // The inverse is a square wave that is 1 up to t = 1 and -1 from there to t = 2. The point 1.5
  // is half a unit from both jumps.
  EXPECT_NEAR(row.f, -1, 1e-6);

  const auto sine = At("Return 4/(p*p+16)", {"--at", "8"});
  const AtRow fast = AtRows(sine.out).at(0);
  EXPECT_EQ(fast.method, "FFT");
  // The inverse of 4/(p*p+16) is sin(4t), which is sin(32) = 0.551427 at t = 8.
  EXPECT_NEAR(fast.f, std::sin(32.0), 1e-7);
  // Whatever the status says, the reported error has to cover the true one.
  EXPECT_GE(fast.error, std::fabs(fast.f - std::sin(32.0)));
  EXPECT_NE(sine.err.find("the FFT road gives 0.551427"), std::string::npos) << sine.err;
}

TEST_F(AtFixture, RefusesBadOptions) {
  // Refused are the time 0, tolerances of 0 and 2, a missing --at, a sigma that is no number, and
  // these settings of --N and --M. Each must end with the usage status and a message naming the
  // command.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--at", "0"},
                                             {"--at", "1", "--tol", "0"},
                                             {"--at", "1", "--tol", "2"},
                                             {"--at", "1", "--N", "8"},
                                             {},
                                             {"--at", "1", "--sigma", "x"},
                                             {"--at", "1", "--M", "3"}}) {
    const auto r = At("Return 1/p", args);
    EXPECT_EQ(r.status, kExitUsage) << r.err;
    EXPECT_NE(r.err.find("bromwich-cli at: "), std::string::npos) << r.err;
  }
}

// invert --check: the automatic check says which side is in doubt and fails nothing.
TEST_F(AtFixture, InvertCheckBlamesTheRightSide) {
  dir.WriteBytes("p3.Prg", "Return 1/(p+3)\r\nEnd\r\n");
  const auto small = RunTool({"invert", "--check", "--csv", dir.File("p3.Prg")});
  ASSERT_EQ(small.status, kExitOk);
  // For 1/(p+3) the doubt falls on the FFT, and for the delayed step further down on the check.
  // Both runs still exit with success.
  EXPECT_NE(small.err.find("the FFT result is not to be trusted"), std::string::npos) << small.err;
  // The FFT's own estimate where they differ most covers the difference (1.9e-5 at t = 3.98).
  EXPECT_NE(small.err.find("the FFT's own error estimate at t = 3.98438: 4.5"), std::string::npos)
      << small.err;
  EXPECT_NE(small.err.find("says as much"), std::string::npos) << small.err;
  EXPECT_EQ(small.out.substr(0, small.out.find('\n')), "n,t,real,imag,y,f_check,diff");

  dir.WriteBytes("delay.Prg", "Return Exp(-p)/p\r\nEnd\r\n");
  const auto delay = RunTool({"invert", "--check", "--csv", dir.File("delay.Prg")});
  EXPECT_EQ(delay.status, kExitOk) << delay.err;
  // One header line and 256 rows make 257 line ends.
  EXPECT_EQ(std::count(delay.out.begin(), delay.out.end(), '\n'), 257);
  EXPECT_NE(delay.err.find("the check is in doubt there"), std::string::npos) << delay.err;
  // Exp(-p) overflows far left of sigma at many contour points: no message for each.
  EXPECT_EQ(delay.err.find("実行エラー"), std::string::npos) << delay.err;
}

}  // namespace
}  // namespace bromwich::cli
