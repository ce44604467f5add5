// The outputs of invert and invert-data for a table of programs and parameters, compared with the
// files recorded in tests/data/golden/: byte for byte, except that a number in a column the FFT
// makes (y and diff of the CSV, y of the data/result text) may differ by rounding, within 1e-12
// of the largest magnitude in its column, or by one unit in its last digit where the text has
// fewer digits than that. BROMWICH_WRITE_GOLDEN=1 rewrites the files from the current code
// instead (only after a change that is meant to alter the results).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_tool.h"

namespace bromwich::cli {
namespace {

using test::Outcome;
using test::RunTool;

const std::filesystem::path kGoldenDir = std::filesystem::path(BROMWICH_TEST_DATA_DIR) / "golden";

// F(p) = 1/(p+1): f(t) = e^(−t).
constexpr const char* kDecay = "Return 1/(p+1)\r\nEnd\r\n";
// A pulse of height 1 from t = 0.5 to 1.5: two jumps inside the period.
constexpr const char* kPulse =
    "' pulse from t=0.5 to t=1.5\r\nReturn (Exp(-0.5*p)-Exp(-1.5*p))/p\r\nEnd\r\n";

struct GoldenCase {
  const char* file;               // under tests/data/golden/
  const char* sample;             // a built-in sample's key, or nullptr
  const char* program;            // the program text when there is no sample
  std::vector<std::string> args;  // the invert options before the PROGRAM "-"
};

const GoldenCase kCases[] = {
    {"inv0_n256.Ldt", "inv0", nullptr, {}},
    {"inv0_n256_plain.csv", "inv0", nullptr, {"--no-hanning", "--csv"}},
    {"inv1_n4_t2_g3.Ldt", "inv1", nullptr, {"--N", "4", "--T", "2", "--gamma0", "3"}},
    {"inv1_n256.csv", "inv1", nullptr, {"--csv"}},
    {"inv2_n256_t2.5_g8.Ldt", "inv2", nullptr, {"--T", "2.5", "--gamma0", "8"}},
    {"inv3_n512_t8.csv", "inv3", nullptr, {"--N", "512", "--T", "8", "--csv"}},
    {"decay_n4.csv", nullptr, kDecay, {"--N", "4", "--csv"}},
    {"decay_n4096.csv", nullptr, kDecay, {"--N", "4096", "--csv"}},
    {"decay_n256_t0.3_g-0.2.csv", nullptr, kDecay, {"--T", "0.3", "--gamma0", "-0.2", "--csv"}},
    {"pulse_n256_t3_g6.5_plain.Ldt",
     nullptr,
     kPulse,
     {"--T", "3", "--gamma0", "6.5", "--no-hanning"}},
    {"pulse_n4096_t4_g7.25_plain.csv",
     nullptr,
     kPulse,
     {"--N", "4096", "--T", "4", "--gamma0", "7.25", "--no-hanning", "--csv"}},
};

std::string ReadGolden(const std::string& name) {
  std::ifstream in(kGoldenDir / name, std::ios::binary);
  EXPECT_TRUE(in) << "missing golden file " << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using Rows = std::vector<std::vector<std::string>>;

// The lines of a text split at LF (a CR stays with its field) and each line at the commas.
Rows SplitRows(const std::string& text) {
  Rows rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string>& fields = rows.emplace_back();
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, ',');) fields.push_back(field);
  }
  return rows;
}

// The number a field holds (blanks and a CR around it allowed), NaN for none.
double FieldValue(const std::string& field) {
  const auto first = field.find_first_not_of(" \r");
  if (first == std::string::npos) return std::nan("");
  std::size_t used = 0;
  double value = 0;
  try {
    value = std::stod(field.substr(first), &used);
  } catch (const std::exception&) {
    return std::nan("");
  }
  const auto rest = field.find_first_not_of(" \r", first + used);
  return rest == std::string::npos ? value : std::nan("");
}

// One unit in the last digit of a number's text: 10^−d for d digits after the point, scaled by
// its exponent.
double LastDigitUnit(const std::string& field) {
  const auto point = field.find('.');
  const auto exponent = field.find_first_of("eE");
  const auto end = exponent == std::string::npos ? field.find_last_of("0123456789") + 1 : exponent;
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(end - point - 1);
  const int power = exponent == std::string::npos ? 0 : std::stoi(field.substr(exponent + 1));
  return std::pow(10.0, power - decimals);
}

// Rows equal, except numbers in `fftColumns` within the rounding of the FFT.
void ExpectSameRows(const std::string& name, const std::string& got, const std::string& want,
                    const std::set<std::size_t>& fftColumns) {
  const Rows g = SplitRows(got);
  const Rows w = SplitRows(want);
  ASSERT_EQ(g.size(), w.size()) << name;
  std::vector<double> largest(8, 0.0);
  for (const auto& row : w) {
    for (std::size_t c = 0; c < row.size() && c < largest.size(); ++c) {
      const double v = FieldValue(row[c]);
      if (!std::isnan(v)) largest[c] = std::max(largest[c], std::fabs(v));
    }
  }
  for (std::size_t r = 0; r < w.size(); ++r) {
    ASSERT_EQ(g[r].size(), w[r].size()) << name << " line " << r + 1;
    for (std::size_t c = 0; c < w[r].size(); ++c) {
      if (g[r][c] == w[r][c]) continue;
      const double gv = FieldValue(g[r][c]);
      const double wv = FieldValue(w[r][c]);
      ASSERT_TRUE(fftColumns.contains(c) && !std::isnan(gv) && !std::isnan(wv))
          << name << " line " << r + 1 << ": " << g[r][c] << " for " << w[r][c];
      const double tolerance = std::max(1e-12 * largest[c], 1.0001 * LastDigitUnit(w[r][c]));
      EXPECT_LE(std::fabs(gv - wv), tolerance)
          << name << " line " << r + 1 << ": " << g[r][c] << " for " << w[r][c];
    }
  }
}

// Compares with the golden file, or rewrites it under BROMWICH_WRITE_GOLDEN.
void ExpectGolden(const std::string& name, const Outcome& run) {
  ASSERT_EQ(run.status, kExitOk) << name << ": " << run.err;
  if (std::getenv("BROMWICH_WRITE_GOLDEN") != nullptr) {
    std::ofstream(kGoldenDir / name, std::ios::binary) << run.out;
    return;
  }
  const bool csv = name.ends_with(".csv");
  ExpectSameRows(name, run.out, ReadGolden(name),
                 csv ? std::set<std::size_t>{4, 6} : std::set<std::size_t>{3});
}

std::string ProgramText(const GoldenCase& c) {
  if (c.sample == nullptr) return c.program;
  const Outcome sample = RunTool({"sample", c.sample});
  EXPECT_EQ(sample.status, kExitOk) << sample.err;
  return sample.out;
}

TEST(CliGolden, InvertGivesTheRecordedBytes) {
  for (const GoldenCase& c : kCases) {
    std::vector<std::string> args{"invert"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.emplace_back("-");
    ExpectGolden(c.file, RunTool(args, ProgramText(c)));
  }
}

// A recorded data/result file read back and inverted again.
TEST(CliGolden, InvertDataGivesTheRecordedBytes) {
  const struct {
    const char* file;
    const char* input;
    const char* format;
  } cases[] = {{"inv0_n256_data.Ldt", "inv0_n256.Ldt", nullptr},
               {"pulse_n256_t3_g6.5_data.csv", "pulse_n256_t3_g6.5_plain.Ldt", "--csv"}};
  for (const auto& c : cases) {
    std::vector<std::string> args{"invert-data"};
    if (c.format != nullptr) args.emplace_back(c.format);
    args.push_back((kGoldenDir / c.input).string());
    ExpectGolden(c.file, RunTool(args));
  }
}

}  // namespace
}  // namespace bromwich::cli
