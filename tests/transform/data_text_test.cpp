/*
 * Pins the text form of a transform result in both directions: fixed-width formatting, the
 * assembled file, and the tolerant reader that turns such a file back into parameters and samples.
 * The reader splits a line into fields, converts them to numbers, checks N, T and γ0, and only
 * then hands over the real and imaginary parts; y is recomputed by the inverse transform. Writing
 * rounds, so the round-trip tests compare within the precision of the layout. Refused input must
 * leave the caller's parameters and samples as they were.
 */
#include "transform/core/data_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "files/text_file.h"
#include "language/text/fault.h"
#include "support/data_result_compare.h"
#include "support/temp_dir.h"
#include "transform/core/number_format.h"
#include "transform/generation_fakes.h"

namespace bromwich {
namespace {

using test::TempDir;

TEST(DataText, NumberFormats) {
  EXPECT_EQ(FormatWordNumber(256), "    256    ");
  // Zero gives a field of blanks with no digit in it, so a reader finds no number there.
  EXPECT_EQ(FormatWordNumber(0), "        ");
  EXPECT_EQ(FormatTend(5), "  5.000E+00 ");
  EXPECT_EQ(FormatTend(0.001), "  1.000E-03 ");
  EXPECT_EQ(FormatTend(12.345), "  1.235E+01 ");  // the double lies above the decimal tie
  // γ0 is rounded to at most three decimals, trailing zeros are dropped down to one decimal, and a
  // zero before the point is omitted. The minus sign stands in front of the padding, so "-   .5"
  // can be read back only by a reader that skips blanks inside a number.
  const std::pair<double, const char*> ganma[] = {
      {5, "   5.0"},         {0.5, "   .5"}, {12.3456, "   12.346"}, {2.25, "   2.25"},
      {1.23456, "   1.235"}, {0, "   .0"},   {710, "   710.0"},      {-0.5, "-   .5"}};
  for (const auto& [x, text] : ganma) EXPECT_EQ(FormatGanma(x), text) << x;
  EXPECT_EQ(FormatDataValue(0), "   0.0000000E+00");
  EXPECT_EQ(FormatDataValue(-0.5), "  -5.0000000E-01");
  EXPECT_EQ(FormatDataValue(-12.345678), "  -1.2345678E+01");
  EXPECT_EQ(FormatDataValue(25.6), "   2.5600000E+01");
  // A three-digit exponent makes the field one character wider, so columns cannot be located by
  // fixed offsets alone.
  EXPECT_EQ(FormatDataValue(1e-300), "   1.0000000E-300");
  EXPECT_EQ(FormatTimeValue(1.25), "   1.250E+00");
  // Negative zero loses its sign, which keeps the text the same for both zeros.
  EXPECT_EQ(FormatTimeValue(-0.0), "   0.000E+00");
  EXPECT_EQ(FormatTimeValue(-13.3395), "  -1.334E+01");
  EXPECT_EQ(ShortestNumberText(0.5), ".5");
  EXPECT_EQ(ShortestNumberText(-0.25), "-.25");
  EXPECT_EQ(ShortestNumberText(2.5), "2.5");
}

TEST(DataText, TheTextOfFourSamples) {
  TransformParams params;
  params.WordNumber = 4;
  Channels channels{};
  const double re[] = {1, -0.5, 0, 25.6}, im[] = {0, 0.25, -1e-5, 3}, y[] = {0.5, 1, -2, 13.3395};
  for (std::size_t i = 0; i < 4; ++i) {
    channels[0].Values[i] = re[i];
    channels[1].Values[i] = im[i];
    channels[2].Values[i] = y[i];
  }
  // Params keep their default T = 5 here, so with N = 4 the time column advances by 5/4 = 1.25.
  // The value 13.3395 is shown as 1.334E+01 because the time and y columns carry three decimals,
  // against seven for the real and imaginary parts.
  const Text expected =
      U"Word Number,  Tend      ,  Ganma \r\n"
      U"    4    ,  5.000E+00 ,   5.0\r\n"
      U"   Real Part    ,   Image Part   ,     t      ,     y\r\n"
      U"   1.0000000E+00,   0.0000000E+00,   0.000E+00,   5.000E-01\r\n"
      U"  -5.0000000E-01,   2.5000000E-01,   1.250E+00,   1.000E+00\r\n"
      U"   0.0000000E+00,  -1.0000000E-05,   2.500E+00,  -2.000E+00\r\n"
      U"   2.5600000E+01,   3.0000000E+00,   3.750E+00,   1.334E+01\r\n";
  EXPECT_EQ(DataResultText(params, channels), expected);
  EXPECT_EQ(DataResultFileText(params, channels), expected);
  // The program mixes a lone LF with a CRLF. The listing must turn the first into CRLF without
  // doubling the second. The file form differs from the plain text by a final line end, and only
  // when a listing is present.
  const Text program = U"α=1\nreturn 1/p\r\nend";
  const Text listing = U"\r\n\r\n変換関数作成プログラムリスト\r\nα=1\r\nreturn 1/p\r\nend";
  EXPECT_EQ(DataResultText(params, channels, &program), expected + listing);
  EXPECT_EQ(DataResultFileText(params, channels, &program), expected + listing + U"\r\n");
}

TEST(DataText, ReadingFieldNumbers) {
  // The longest numeric beginning counts and the rest is ignored, so "1.2.3" gives 1.2 and an
  // exponent without digits is dropped. Blanks and tabs are skipped even between digits, and D
  // works as E does. Text without a number gives 0, which the caller cannot tell from a written
  // zero by this result alone.
  const std::pair<std::u32string_view, double> cases[] = {{U"1.5", 1.5},
                                                          {U"  -5.0000000E-01", -0.5},
                                                          {U"1.5D+02", 150},
                                                          {U"1.5d2", 150},
                                                          {U" - 1 . 5 E 2", -150},
                                                          {U"\t2\t5", 25},
                                                          {U"abc", 0},
                                                          {U"", 0},
                                                          {U"12abc", 12},
                                                          {U".5", 0.5},
                                                          {U"5.", 5},
                                                          {U"+3", 3},
                                                          {U"1,5", 1},
                                                          {U"1.2.3", 1.2},
                                                          {U"1E", 1},
                                                          {U"1E+", 1},
                                                          {U"1e-999", 0},
                                                          {U"-", 0},
                                                          {U"0E999999", 0},
                                                          {U"   .5", 0.5}};
  for (const auto& [text, value] : cases) {
    const auto got = ReadFieldNumber(text);
    ASSERT_TRUE(got.has_value()) << ToUtf8(text);
    EXPECT_EQ(*got, value) << ToUtf8(text);
  }
  // Overflow is the one case here with no value. Underflow gives 0, and a zero mantissa stays 0
  // however large its exponent.
  EXPECT_FALSE(ReadFieldNumber(U"1e999").has_value());
  EXPECT_FALSE(ReadFieldNumber(U"-2D400").has_value());
}

TEST(DataText, ParseNumberList) {
  std::array<double, 4> v{9, 9, 9, 9};
  // Starting at −1 shows that the count is written even when the call finds nothing. The nines
  // show which array elements a call leaves alone, since v is carried from one call to the next.
  int count = -1;
  EXPECT_FALSE(ParseNumberList(U"    ", U",", 3, count, v));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(v, (std::array<double, 4>{9, 9, 9, 9}));
  EXPECT_TRUE(ParseNumberList(U"1.0,2.0,3.0", U",", 3, count, v));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(v, (std::array<double, 4>{1, 2, 3, 9}));
  // Fields end at a blank; the delimiter is searched from the field's start.
  EXPECT_TRUE(ParseNumberList(U"    4    ,  5.000E+00 ,   5.0", U",", 3, count, v));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(v, (std::array<double, 4>{4, 5, 5, 9}));
  // At most last + 1 fields; those beyond the array are dropped but counted.
  EXPECT_TRUE(ParseNumberList(U"1 2 3 4 5 6 7", U" ", 5, count, v));
  // With last = 5 six fields are accepted, but the array holds four. The count can therefore
  // exceed the array's size, and a caller must not use it as an index limit unchecked.
  EXPECT_EQ(count, 6);
  EXPECT_EQ(v, (std::array<double, 4>{1, 2, 3, 4}));
  EXPECT_TRUE(ParseNumberList(U"7;8", U"", 3, count, v));  // empty delimiter: a blank
  EXPECT_EQ(count, 1);
  EXPECT_EQ(v[0], 7);
  // A delimiter at the end of the text does not open another, empty field.
  EXPECT_TRUE(ParseNumberList(U"1;2,", U";", 3, count, v));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(v[1], 2);
  // A field also ends at the delimiter: tabs are skipped inside a number, so tab-delimited
  // fields would otherwise run together.
  EXPECT_TRUE(ParseNumberList(U"4\t5\t0.5", U"\t", 3, count, v));
  EXPECT_EQ(count, 3);
  // The fourth element is still the 4 stored by the seven-field call above, because three fields
  // were found and nothing is cleared.
  EXPECT_EQ(v, (std::array<double, 4>{4, 5, 0.5, 4}));
  EXPECT_THROW(ParseNumberList(U"1e999", U",", 3, count, v), LanguageFault);
}

// A data file of the 1/(p+1) example, as the window saves it.
struct Saved {
  test::TransformRun run;
  Text text;
};

// Generates and inverts 1/(p+1) first, since the y column of the text needs the finished result.
// The run is returned with the text so that tests can compare the rounded file with the unrounded
// samples.
Saved SaveExample(double gamma0 = 5) {
  Saved saved;
  saved.run.params.Ganma = gamma0;
  test::FakeProgram program([](test::Complex p) { return 1.0 / (p + 1.0); });
  EXPECT_EQ(test::GenerateAndInvert(saved.run, program), GenerationOutcome::Succeeded);
  const Text listing = U"return 1/(p+1)\r\nend";
  saved.text = DataResultFileText(saved.run.params, saved.run.channels, &listing);
  return saved;
}

TEST(DataText, WrittenFileReadsBackWithTheWizardDefaults) {
  TempDir dir;
  const Saved saved = SaveExample();
  ASSERT_TRUE(WriteTextFile(dir.File("e.Ldt"), saved.text));
  TransformParams params;
  // These start values differ from the file's 256, 5 and 5, so the checks below can pass only if
  // the reader sets all three.
  params.WordNumber = 8;
  params.Tend = 1;
  params.Ganma = 1;
  Channels channels{};
  Text reason;
  ASSERT_TRUE(ReadLapDataFile(dir.File("e.Ldt"), ImportChoices{}, params, channels, reason))
      << ToUtf8(reason);
  EXPECT_EQ(params.WordNumber, 256);
  EXPECT_EQ(params.Tend, 5);
  EXPECT_EQ(params.Ganma, 5);
  for (std::size_t i = 0; i < 256; ++i) {
    for (int c = 0; c < 2; ++c) {
      const double want = saved.run.channels[static_cast<std::size_t>(c)].Values[i];
      // Seven decimals on a mantissa of at least 1 put the rounding error at no more than half of
      // 1e-7, which is 5e-8 relative to the value.
      EXPECT_NEAR(channels[static_cast<std::size_t>(c)].Values[i], want, 5e-8 * std::fabs(want));
    }
  }
  EXPECT_EQ(channels[0].FullScale, 30);
  test::RecordingObserver status;
  FftPlan plan;
  ASSERT_EQ(InvertSampleData(plan, params, channels, status), InverseOutcome::Done);
  for (std::size_t i = 0; i < 256; ++i) {
    const double want = saved.run.channels[2].Values[i];
    EXPECT_NEAR(channels[2].Values[i], want, 1e-6 * std::max(1.0, std::fabs(want))) << i;
  }
  // Written again without the listing, the lines are the saved ones up to the listing; the
  // recomputed y may differ in its fourth digit where the saved value lay on a rounding edge.
  const auto again = SplitLines(DataResultFileText(params, channels));
  const auto before = SplitLines(saved.text);
  // Three heading lines and 256 samples; the final line end adds no extra element. In the saved
  // text the next element is the first of the blank lines before the listing.
  ASSERT_EQ(again.size(), 3u + 256u);
  test::ExpectSameDataResult(again, before, again.size());
  EXPECT_EQ(before[3 + 256], U"");
}

TEST(DataText, GammaKeepsThreeDecimals) {
  for (const auto& [gamma0, read] : {std::pair{0.5, 0.5}, std::pair{1.23456, 1.235}}) {
    const Saved saved = SaveExample(gamma0);
    TransformParams params;
    Channels channels{};
    Text reason;
    ASSERT_TRUE(ReadLapDataLines(SplitLines(saved.text), {}, params, channels, reason));
    // The samples were generated with γ0 = 1.23456 but the file says 1.235, so inverting after a
    // read works with the rounded value.
    EXPECT_EQ(params.Ganma, read);
  }
}

// The reading rules on small files: 2 samples after the parameter line.
struct SmallRead {
  TransformParams params;
  Channels channels{};
  Text reason;
  bool ok = false;
  // Puts recognisable values in place before the read, so that a refused file can be told from one
  // that was partly stored.
  SmallRead(std::vector<Text> lines, ImportChoices choices = {}) {
    params.WordNumber = 256;
    channels[0].Values[0] = channels[1].Values[0] = 42;
    ok = ReadLapDataLines(lines, choices, params, channels, reason);
  }
  // T and γ0 are compared with 5 although the constructor does not set them, so this check depends
  // on the defaults of TransformParams.
  bool Unchanged() const {
    return params.WordNumber == 256 && params.Tend == 5 && params.Ganma == 5 &&
           channels[0].Values[0] == 42 && channels[1].Values[0] == 42;
  }
};

// What the writer writes, the reader reads back in the same class: sign, zero or not, accepted
// or refused; accepted values within the layout's rounding or exactly.
TEST(DataText, ParametersReadBackInTheirClass) {
  const double big = std::numeric_limits<double>::max();
  // The table sits on the edges of acceptance. With N = 4, γ0 = 946 gives an exponent of 709.5,
  // which exp can still represent, while 947 gives 710.25, which overflows. A γ0 of 0.0004 would
  // become zero at three decimals, and the largest double rounded to four digits, 1.798E+308,
  // would no longer fit.
  const struct {
    int n;
    double tend, ganma;
  } cases[] = {
      {256, 5, 5},      {256, 5, -5},       {4, 5, -0.5},     {256, 5, 0.0004}, {256, 5, -0.0004},
      {256, 5, 1e-300}, {256, 5, 709.9},    {4, 5, 946},      {4, 5, 947},      {4096, 5, 709.95},
      {256, 5, -1e300}, {256, 5, 709.7827}, {256, 1e-300, 5}, {256, 1e300, 5},  {256, big, 5},
      {2, 4.9e-324, 5}, {8, 0.1, -1e-320},
  };
  for (const auto& c : cases) {
    TransformParams params;
    params.WordNumber = static_cast<std::int16_t>(c.n);
    params.Tend = c.tend;
    params.Ganma = c.ganma;
    Channels channels{};
    const std::vector<Text> lines = SplitLines(DataResultFileText(params, channels));
    SmallRead read(lines);
    const ParameterFault fault = DataParameterFault(c.n, c.tend, c.ganma);
    const TransformParams back = ReadBackParameters(params);
    const std::string label = ToUtf8(lines[1]);
    // ReadBackParameters predicts what a reader will get from the written text. Rounding must not
    // move a parameter set from accepted to refused, or the other way.
    EXPECT_EQ(DataParameterFault(c.n, back.Tend, back.Ganma), fault) << label;
    if (fault != ParameterFault::None) continue;  // invert refuses these up front
    ASSERT_TRUE(read.ok) << label << " " << ToUtf8(read.reason);
    EXPECT_EQ(read.params.Ganma, back.Ganma) << label;
    EXPECT_EQ(read.params.Tend, back.Tend) << label;
    EXPECT_EQ(read.params.Ganma < 0, c.ganma < 0) << label;
    // γ0 is held to an absolute error because its layout fixes the decimals; T is held to a
    // relative one because its layout fixes the significant digits.
    EXPECT_NEAR(read.params.Ganma, c.ganma, 5e-4) << label;
    EXPECT_NEAR(read.params.Tend / c.tend, 1, 5e-4) << label;
  }
}

TEST(DataText, ReadingChoicesAndShortLines) {
  // Blank-delimited, parameter row 1, data from row 2, column 2; a short line keeps the
  // imaginary part of the line before.
  SmallRead blank({U"2 10 0.5", U"0 1.5 -2 9", U"1 3"}, {1, 2, 2, U" "});
  // The choices are parameter row, first data row, column of the real part and delimiter, with
  // rows and columns counted from 1. Column 2 of "0 1.5 -2 9" gives 1.5, and the imaginary part
  // comes from the column after it.
  ASSERT_TRUE(blank.ok) << ToUtf8(blank.reason);
  EXPECT_EQ(blank.params.WordNumber, 2);
  EXPECT_EQ(blank.params.Tend, 10);
  EXPECT_EQ(blank.params.Ganma, 0.5);
  EXPECT_EQ(blank.channels[0].Values[0], 1.5);
  EXPECT_EQ(blank.channels[1].Values[0], -2);
  EXPECT_EQ(blank.channels[0].Values[1], 3);
  EXPECT_EQ(blank.channels[1].Values[1], -2);
  // An empty first data line keeps the values of the parameter line.
  SmallRead empty({U"h", U"2;4;6", U"", U"1;2"}, {2, 3, 1, U";"});
  ASSERT_TRUE(empty.ok);
  EXPECT_EQ(empty.channels[0].Values[0], 2);
  EXPECT_EQ(empty.channels[1].Values[0], 4);
  EXPECT_EQ(empty.channels[1].Values[1], 2);
}

TEST(DataText, RowsWithoutNumbersAreNoted) {
  const std::vector<Text> lines = {U"h", U"4,5,5", U"x", U"1,2", U"3", U"a,4", U"5,6"};
  TransformParams params;
  Channels channels{};
  Text reason;
  DataReadNotes notes;
  ASSERT_TRUE(ReadLapDataLines(lines, {}, params, channels, reason, &notes));
  // The rows noted are 5, which lacks a second field, and 6, whose first field is not numeric.
  // Rows are counted from the top of the file, headings included.
  EXPECT_EQ(notes.rowsWithoutNumber, 2);
  EXPECT_EQ(notes.firstRowWithoutNumber, 5);
  EXPECT_EQ(channels[1].Values[1], 2);  // the short row keeps the row before
  ASSERT_TRUE(ReadLapDataLines({U"h", U"2,5,5", U"x", U"1,2", U"3,4"}, {}, params, channels, reason,
                               &notes));
  // The same notes object is passed again, so a read must reset what an earlier one left there.
  EXPECT_EQ(notes.rowsWithoutNumber, 0);
  EXPECT_EQ(notes.firstRowWithoutNumber, 0);
}

TEST(DataText, FailedReadsChangeNothing) {
  const std::vector<Text> file = {U"h", U"2,5,5", U"x", U"1,2", U"3,4"};
  // Wrong choices come first, then bad counts and values. The limit on γ0 depends on N: 1500 with
  // N = 2 gives an exponent of 750 and 950 with N = 4 gives 712.5, both too large for exp. In the
  // last case no semicolon follows the 2, so N is read but T remains 0.
  const struct {
    std::vector<Text> lines;
    ImportChoices choices;
    const char32_t* reasonPart;
  } cases[] = {
      {file, {3, 3, 1, U","}, U"N=0"},  // row 3 holds no parameters
      {{U"h", U"x", U"2,5,5", U"1,2", U"3,4"}, {3, 3, 1, U","}, U"先頭データ行"},
      {file, {2, 4, 4, U","}, U"列 4"},
      {file, {9, 10, 1, U","}, U"パラメータ行 9"},
      {{U"h", U"4,5,5", U"x", U"1,2", U"3,4"}, {}, U"データが 4 行"},
      {file, {2, 9, 1, U","}, U"データが 2 行に足りません（0 行）"},  // top row past the end
      {{U"h", U"8192,5,5", U"x"}, {}, U"N=8192"},
      {{U"h", U"96,5,5", U"x"}, {}, U"N=96"},
      {{U"h", U"1,5,5", U"x", U"1,2"}, {}, U"N=1"},
      {{U"h", U"-4,5,5", U"x"}, {}, U"N=-4"},
      {{U"h", U"x,5,5"}, {}, U"N=0"},
      {{U"h", U"2,5,5", U"x", U"1e999,2", U"3,4"}, {}, U"倍精度"},
      {file, {0, 4, 1, U","}, U"行番号"},
      // Parameters that the generation refuses, or whose exp((N−1)·γ0/N) leaves the doubles.
      {{U"h", U"2,0,5", U"x", U"1,2", U"3,4"}, {}, U"T=0 は 0 より大きく"},
      {{U"h", U"2,-5,5", U"x", U"1,2", U"3,4"}, {}, U"T=-5"},
      {{U"h", U"2,5,0", U"x", U"1,2", U"3,4"}, {}, U"γ0=0 は使えません"},
      {{U"h", U"2,5,1500", U"x", U"1,2", U"3,4"}, {}, U"γ0=1500 では exp(n·γ0/N)"},
      {{U"h", U"4,5,950", U"x", U"1,2", U"3,4", U"5,6", U"7,8"}, {}, U"γ0=950"},
      {{U"h", U"    2    ,  5.000E+00 ,   5.0", U"x", U"1,2", U"3,4"}, {2, 4, 1, U";"}, U"T=0"},
  };
  for (const auto& c : cases) {
    SmallRead r(c.lines, c.choices);
    EXPECT_FALSE(r.ok) << ToUtf8(c.reasonPart);
    EXPECT_NE(r.reason.find(c.reasonPart), Text::npos)
        << ToUtf8(r.reason) << " / " << ToUtf8(c.reasonPart);
    // In the 1e999 case the parameter line is valid and the failure comes later, in a data row.
    // Parameters and samples must therefore be held back until the last needed row has been read.
    EXPECT_TRUE(r.Unchanged()) << ToUtf8(c.reasonPart);
  }
  // The same lines pass with the default choices, so the refusals of this file above come from the
  // choices made.
  SmallRead fine(file);
  EXPECT_TRUE(fine.ok);
}

TEST(DataText, ReadsCp932AndLfFiles) {
  TempDir dir;
  // Shift_JIS header "データ" and LF line ends.
  dir.WriteBytes("sjis.Ldt", "\x83\x66\x81\x5B\x83\x5E\n2,5,5\n\x83\x66\n1.5,2\n-3,4\n");
  TransformParams params;
  Channels channels{};
  Text reason;
  ASSERT_TRUE(ReadLapDataFile(dir.File("sjis.Ldt"), {}, params, channels, reason));
  EXPECT_EQ(params.WordNumber, 2);
  EXPECT_EQ(channels[0].Values[1], -3);
  EXPECT_EQ(channels[1].Values[1], 4);
  // A file that cannot be opened is reported through the return value and a reason containing its
  // name, as a bad layout is, and not by an exception.
  EXPECT_FALSE(ReadLapDataFile(dir.File("none.Ldt"), {}, params, channels, reason));
  EXPECT_NE(reason.find(U"none.Ldt"), Text::npos);
}

}  // namespace
}  // namespace bromwich
