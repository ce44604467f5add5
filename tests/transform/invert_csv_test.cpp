// The CSV of `invert --csv` read back as sample data: N from the rows, T from the t column, γ0
// given.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "transform/core/csv_text.h"
#include "transform/core/data_text.h"

namespace bromwich {
namespace {

std::vector<Text> LinesOf(const std::string& csv) {
  std::vector<Text> lines;
  std::size_t from = 0;
  for (std::size_t at = csv.find('\n'); at != std::string::npos; at = csv.find('\n', from)) {
    lines.push_back(FromUtf8(csv.substr(from, at - from)));
    from = at + 1;
  }
  return lines;
}

TEST(InvertCsv, WrittenCsvReadsBackWithItsSamplesAndParameters) {
  TransformParams written;
  written.WordNumber = 8;
  written.Tend = 0.3;  // t = n·0.3/8 is not exact in binary
  written.Ganma = 5;
  Channels channels{};
  for (int n = 0; n < 8; ++n) {
    channels[0].Values[static_cast<std::size_t>(n)] = 1.0 / (n + 3);
    channels[1].Values[static_cast<std::size_t>(n)] = -n * 1e-300;
    channels[2].Values[static_cast<std::size_t>(n)] = 42;
  }
  const std::vector<double> check(7, 0.5);
  for (const std::string& csv : {CsvText(written, channels), CsvText(written, channels, check)}) {
    std::vector<Text> lines = LinesOf(csv);
    lines.push_back(U"");  // a blank line at the end is no row
    TransformParams params;
    Channels read{};
    Text reason;
    ASSERT_TRUE(ReadInvertCsvLines(lines, 2.5, params, read, reason)) << ToUtf8(reason);
    EXPECT_EQ(params.WordNumber, 8);
    EXPECT_DOUBLE_EQ(params.Tend, 0.3);
    EXPECT_EQ(params.Ganma, 2.5);
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(read[0].Values[i], channels[0].Values[i]);
      EXPECT_EQ(read[1].Values[i], channels[1].Values[i]);
    }
    EXPECT_EQ(read[0].FullScale, 0.5);  // the scales of the samples as the reader sets them
  }
  EXPECT_TRUE(IsInvertCsvHeader(U"\uFEFFn,t,real,imag,y"));
  EXPECT_FALSE(IsInvertCsvHeader(U"n,t,real,imag"));
}

// The text in pieces is the whole text, for rows of the shortest and of the longest numbers
// (beyond the room the writers keep at first), with and without check columns.
TEST(InvertCsv, PiecesMakeTheWholeTextForShortAndLongestRows) {
  TransformParams params;
  params.WordNumber = 4096;
  for (const double value : {0.0, -1.2345678901234567e-300}) {
    Channels channels{};
    for (ChannelRecord& channel : channels) channel.Values.fill(value);
    std::vector<double> check(4095, -9.8765432109876543e-299);
    check[7] = std::nan("");
    for (const bool checked : {false, true}) {
      const std::span<const double> columns =
          checked ? std::span<const double>(check) : std::span<const double>();
      const std::string whole = CsvText(params, channels, columns);
      std::string joined;
      int pieces = 0;
      WriteCsvText(params, channels, columns, [&](std::string_view piece) {
        joined += piece;
        ++pieces;
      });
      EXPECT_EQ(joined, whole);
      EXPECT_GT(pieces, 2);
      const std::vector<Text> lines = LinesOf(whole);
      ASSERT_EQ(lines.size(), 4097u);
      std::string last("4095,");
      for (const double x : {4095 * 5.0 / 4096, value, value, value}) {
        last += Digits17(x);
        last += ',';
      }
      last.pop_back();
      if (checked) last += ',' + Digits17(check.back()) + ',' + Digits17(value - check.back());
      EXPECT_EQ(ToUtf8(lines.back()), last);
    }
  }
}

TEST(InvertCsv, FailedReadsSayWhyAndChangeNothing) {
  const Text header = U"n,t,real,imag,y";
  const struct {
    std::vector<Text> lines;
    double ganma;
    const char32_t* reasonPart;
  } cases[] = {
      {{U"n,t,re,im"}, 5, U"先頭行"},
      {{header, U"0,0,1,0,1", U"1,1,1,0,1", U"2,2,1,0,1"}, 5, U"N=3"},
      {{header}, 5, U"N=0"},
      {{header, U"0,0,1,0,1", U"1,1,x,0,1"}, 5, U"3 行目は"},
      {{header, U"0,0,1,0,1", U"2,1,1,0,1"}, 5, U"3 行目は"},  // n out of order
      {{header, U"0,0,1,0,1", U"1,1,1,0,1", U"2,2.5,1,0,1", U"3,3,1,0,1"}, 5, U"4 行目の t"},
      {{header, U"0,0,1,0,1", U"1,0,1,0,1"}, 5, U"T=0"},
      {{header, U"0,0,1,0,1", U"1,1,1,0,1"}, 1500, U"γ0=1500"},
      {{header, U"0,0,1e999,0,1", U"1,1,1,0,1"}, 5, U"倍精度"},
  };
  for (const auto& c : cases) {
    TransformParams params;
    Channels read{};
    read[0].Values[0] = 7;
    Text reason;
    EXPECT_FALSE(ReadInvertCsvLines(c.lines, c.ganma, params, read, reason));
    EXPECT_NE(reason.find(c.reasonPart), Text::npos) << ToUtf8(reason);
    EXPECT_EQ(params.WordNumber, 256);
    EXPECT_EQ(read[0].Values[0], 7);
  }
}

}  // namespace
}  // namespace bromwich
