/*
 * Writes the parameters and channel samples as lines of text, and reads such lines, or the rows of
 * an invert CSV, back into channels 0 and 1. Writer and reader share DataParameterFault and
 * ParseNumberList: each parameter text is read back before it is used, so that rounding to the
 * written digits does not change how the reader judges it. Both readers collect the samples in
 * local vectors and assign params and channels only after the last check, so a refused input
 * leaves them as they were and only sets reason. The channel scales are computed after that.
 */
#include "transform/core/data_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "files/text_file.h"
#include "language/text/fault.h"
#include "language/text/number_text.h"
#include "transform/core/inverse_transform.h"
#include "transform/core/number_format.h"
#include "transform/core/plot_scale.h"

namespace bromwich {

// Reports the first fault only, T before γ0: T = 0 with γ0 = 0 gives Tend. The negated comparison
// makes a NaN T a fault as well, which the read-back of an overflowing text relies on.
ParameterFault DataParameterFault(int n, double tend, double ganma) {
  if (!(tend > 0)) return ParameterFault::Tend;
  if (ganma == 0) return ParameterFault::GanmaZero;
  if (!InverseTransformRefusal(n, ganma).empty()) return ParameterFault::GanmaRange;
  return ParameterFault::None;
}

namespace {

// A field of the parameter line as the reader reads it (ending at a blank); NaN, which no rule
// accepts, for a number beyond the doubles, which the reader refuses.
double ReadBack(const std::string& text) {
  std::array<double, 1> value{};
  int count = 0;
  try {
    // With last = 0 the parse stops after the first field, so what follows a blank is not seen,
    // just as when the file is read.
    ParseNumberList(FromUtf8(text), U",", 0, count, value);
  } catch (const LanguageFault&) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return value[0];
}

// The shortest digits that read back as x, after the blanks of the two-section patterns.
std::string ExactText(double x, const char* end) {
  char buffer[64];
  // The shortest form of a double fits easily in 64 characters, so the error code is not looked
  // at. The sign is left out here and put next to the digits below.
  std::string digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x)).ptr);
  for (char& c : digits) {
    if (c == 'e') c = 'E';
  }
  // Three characters stand before the digits for either sign: −1e-7 becomes "  -1E-07".
  return (x < 0 ? "  -" : "   ") + digits + end;
}

// The first text whose read-back value has the sign, the zero-ness and the fault of x.
template <typename Fault>
std::string KeepingClass(std::initializer_list<std::string> texts, double x, Fault fault) {
  for (const std::string& text : texts) {
    const double read = ReadBack(text);
    // If the layout rounds a tiny T to 0, the read-back value is zero while x is not, and the next
    // text is tried.
    if ((read < 0) == (x < 0) && (read == 0) == (x == 0) && fault(read) == fault(x)) return text;
  }
  // When no text passes, the last one is used, so callers put the exact digits last; the list must
  // not be empty.
  return *std::prev(texts.end());
}

// Fields in the order in which ReadLapDataLines takes them: v[0] is N, v[1] is T, v[2] is γ0.
void AppendParameterLine(std::string& out, const TransformParams& params) {
  const ParameterTexts texts = WrittenParameterTexts(params);
  out += FormatWordNumber(params.WordNumber);
  out += ',';
  out += texts.tend;
  out += ',';
  out += texts.ganma;
}

// Writes real, imag, t and f without a line end. The real and imaginary parts come first, so they
// are read back with firstColumn = 1.
void AppendDataLine(std::string& out, const TransformParams& params, const Channels& channels,
                    int n) {
  const auto i = static_cast<std::size_t>(n);
  const double t = (n * params.Tend) / params.WordNumber;
  out += FormatDataValue(channels[0].Values[i]);
  out += ',';
  out += FormatDataValue(channels[1].Values[i]);
  out += ',';
  out += FormatTimeValue(t);
  out += ',';
  out += FormatTimeValue(channels[2].Values[i]);
}

// Lines 1 … 3 + N, each ended by CR LF; with a program then two empty lines, the listing header
// and the program with CR LF line breaks.
std::string DataResultBytes(const TransformParams& params, const Channels& channels,
                            const Text* program) {
  std::string out;
  // Only an estimate of the length; longer rows make the string grow.
  out.reserve(static_cast<std::size_t>(params.WordNumber) * 64 + 256);
  const auto endLine = [&out] { out += "\r\n"; };
  out += ToUtf8(kDataHeader);
  endLine();
  AppendParameterLine(out, params);
  endLine();
  out += ToUtf8(kColumnHeader);
  endLine();
  for (int n = 0; n < params.WordNumber; ++n) {
    AppendDataLine(out, params, channels, n);
    endLine();
  }
  if (program != nullptr) {
    endLine();
    endLine();
    out += ToUtf8(kListingHeader);
    endLine();
    out += ToUtf8(WithLineBreaks(*program, kCrLf));
  }
  return out;
}

}  // namespace

ParameterTexts WrittenParameterTexts(const TransformParams& params) {
  const int n = params.WordNumber;
  const double t = params.Tend;
  const double g = params.Ganma;
  // A negative γ0 in the design's layout puts its sign before the blanks, where it is a field
  // of its own; next to the digits it keeps the layout's width.
  const std::string ganma = FormatGanma(g);
  // Swaps the first four characters of the layout for two blanks and the sign; substr would throw
  // on a shorter text.
  const std::string sideSign = g < 0 ? "  -" + ganma.substr(4) : ganma;
  // The layout's own text is tried first and the exact digits last, so full precision appears only
  // where the layout would change the sign, the zero-ness or the fault. Each parameter is judged
  // with the other one at its unrounded value.
  return {
      KeepingClass({FormatTend(t), ExactText(t, " ")}, t,
                   [n, g](double x) { return DataParameterFault(n, x, g); }),
      KeepingClass({ganma, sideSign, ExactText(g, "")}, g,
                   [n, t](double x) { return DataParameterFault(n, t, x); }),
  };
}

// T and γ0 as someone reading the written text gets them, rounded to its digits; the other
// parameters are copied unchanged.
TransformParams ReadBackParameters(const TransformParams& params) {
  const ParameterTexts texts = WrittenParameterTexts(params);
  TransformParams read = params;
  read.Tend = ReadBack(texts.tend);
  read.Ganma = ReadBack(texts.ganma);
  return read;
}

namespace {

// Returns false so that a reader can set the reason and leave in one statement.
bool Fail(Text& reason, Text why) {
  reason = std::move(why);
  return false;
}

}  // namespace

Text DataResultText(const TransformParams& params, const Channels& channels, const Text* program) {
  return FromUtf8(DataResultBytes(params, channels, program));
}

std::string DataResultTextBytes(const TransformParams& params, const Channels& channels,
                                const Text* program) {
  return DataResultBytes(params, channels, program);
}

Text DataResultFileText(const TransformParams& params, const Channels& channels,
                        const Text* program) {
  return FromUtf8(DataResultFileBytes(params, channels, program));
}

std::string DataResultFileBytes(const TransformParams& params, const Channels& channels,
                                const Text* program) {
  std::string bytes = DataResultBytes(params, channels, program);
  // The program's last line gets its line end here. Without a program the last row already has
  // one, and the bytes equal those of DataResultTextBytes.
  if (program != nullptr) bytes += "\r\n";
  return bytes;
}

namespace {

// ParseNumberList; numeric[i], where given, tells whether field i started with a number.
bool ParseNumberFields(TextView line, TextView delimiter, int last, int& count,
                       std::span<double> values, std::span<bool> numeric) {
  std::fill(numeric.begin(), numeric.end(), false);
  count = 0;
  // A blank line leaves values untouched; only count and numeric are reset.
  if (line.find_first_not_of(U' ') == TextView::npos) return false;
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && line[pos] == U' ') ++pos;
    // last is an index, not a count: last = 3 lets four fields through.
    if (pos >= line.size() || count > last) break;
    // A field ends at a blank or at the delimiter: the number reading skips tabs, so a tab
    // delimiter would otherwise run the fields of a line together.
    std::size_t end = line.find(U' ', pos);
    if (!delimiter.empty()) end = std::min(end, line.find(delimiter, pos));
    const TextView field = line.substr(pos, end == TextView::npos ? TextView::npos : end - pos);
    const auto i = static_cast<std::size_t>(count);
    // Fields beyond the room in values are still counted but not converted, so they cannot
    // overflow.
    if (i < values.size()) {
      bool found = false;
      const auto number = ReadFieldNumber(field, &found);
      if (!number) throw LanguageFault(FaultKind::Overflow, "number beyond the doubles");
      values[i] = *number;
      if (i < numeric.size()) numeric[i] = found;
    }
    ++count;
    // The search starts at the field's beginning, so text between a blank and the next delimiter
    // is passed over: "1 2,3" with a comma gives 1 and 3. With no delimiter, blanks separate the
    // fields and a run of them counts as one.
    const std::size_t next = delimiter.empty() ? line.find(U' ', pos) : line.find(delimiter, pos);
    if (next == TextView::npos) break;
    pos = next + 1;
    // A delimiter at the end of the line opens no further field: "1,2," counts two.
    if (pos >= line.size()) break;
  }
  return count > 0;
}

}  // namespace

bool ParseNumberList(TextView line, TextView delimiter, int last, int& count,
                     std::span<double> values) {
  return ParseNumberFields(line, delimiter, last, count, values, {});
}

namespace {

// The reader's reason for a DataParameterFault; empty for none.
Text ParameterProblem(int n, double tend, double ganma) {
  switch (DataParameterFault(n, tend, ganma)) {
    case ParameterFault::Tend:
      return U"T=" + GeneralNumberText(tend) + U" は 0 より大きくなければなりません";
    case ParameterFault::GanmaZero:
      return U"γ0=0 は使えません（0 以外の値が必要です）";
    case ParameterFault::GanmaRange:
      return U"γ0=" + GeneralNumberText(ganma) + U" では exp(n·γ0/N) が倍精度の範囲を超えます";
    case ParameterFault::None:
      break;
  }
  return {};
}

}  // namespace

bool ReadLapDataLines(const std::vector<Text>& lines, const ImportChoices& choices,
                      TransformParams& params, Channels& channels, Text& reason,
                      DataReadNotes* notes) {
  const int s = choices.parameterRow;
  const int r = choices.topRow;
  // From here on the column is 0-based, while s and r stay 1-based line numbers.
  const int c = choices.firstColumn - 1;
  if (s < 1 || r < 1) return Fail(reason, U"行番号は 1 以上でなければなりません");
  if (static_cast<std::size_t>(s) > lines.size()) {
    return Fail(reason, U"パラメータ行 " + DecimalText(s) + U" がありません（ファイルは " +
                            DecimalText(static_cast<long long>(lines.size())) + U" 行）");
  }
  std::array<double, 4> v{};
  int count = 0;
  try {
    // Missing fields keep the 0 that v starts with, so a line holding only N is refused for T = 0.
    ParseNumberList(lines[static_cast<std::size_t>(s - 1)], choices.delimiter, 3, count, v);
    const double nValue = RoundHalfEven(v[0]);
    // The range is checked on the double before the cast, because converting a NaN or a huge value
    // to int is undefined. Rounding comes first, so 255.6 counts as 256.
    if (!(nValue >= 2 && nValue <= kMaxWordNumber) ||
        !IsTransformableWordNumber(static_cast<int>(nValue))) {
      return Fail(reason, U"N=" + GeneralNumberText(v[0]) +
                              U" は 2 から 4096 までの 2 のべき乗ではありません");
    }
    const int n = static_cast<int>(nValue);
    const double tend = v[1];
    const double ganma = v[2];
    if (Text problem = ParameterProblem(n, tend, ganma); !problem.empty()) {
      return Fail(reason, std::move(problem));
    }
    if (r <= s) {
      return Fail(reason, U"先頭データ行 " + DecimalText(r) + U" はパラメータ行 " + DecimalText(s) +
                              U" より後でなければなりません");
    }
    // The imaginary part is in column c + 1, which must still fit in the four values of v; that
    // leaves first columns 1 to 3.
    if (c < 0 || c + 1 >= static_cast<int>(v.size())) {
      return Fail(reason, U"列 " + DecimalText(choices.firstColumn) + U" は使えません（1～3）");
    }
    const std::size_t first = static_cast<std::size_t>(r - 1);
    // With r = 4 and N = 256, first is 3 and the file needs at least 259 lines. Lines after the N
    // rows, such as a program listing, are not looked at.
    if (first + static_cast<std::size_t>(n) > lines.size()) {
      return Fail(reason,
                  U"データが " + DecimalText(n) + U" 行に足りません（" +
                      DecimalText(std::max(0LL, static_cast<long long>(lines.size()) - (r - 1))) +
                      U" 行）");
    }
    std::vector<double> re(static_cast<std::size_t>(n)), im(static_cast<std::size_t>(n));
    DataReadNotes found;
    const auto column = static_cast<std::size_t>(c);
    for (std::size_t k = 0; k < re.size(); ++k) {
      std::array<bool, 4> numeric{};
      // v is not cleared between rows: a field missing from a short or blank row keeps the value
      // of the row before, and numeric marks it as not read. The field after the two columns is
      // converted too, so a number beyond the doubles there also refuses the file.
      ParseNumberFields(lines[first + k], choices.delimiter, c + 2, count, v, numeric);
      re[k] = v[column];
      im[k] = v[column + 1];
      if (!numeric[column] || !numeric[column + 1]) {
        // Such rows are counted rather than refused. The old count is 0 only at the first of them,
        // whose 1-based line number is kept.
        if (found.rowsWithoutNumber++ == 0)
          found.firstRowWithoutNumber = static_cast<int>(first + k + 1);
      }
    }
    if (notes != nullptr) *notes = found;
    // Nothing from here to the end of the block can refuse the input any more; n is at most
    // kMaxWordNumber.
    params.WordNumber = static_cast<std::int16_t>(n);
    params.Tend = tend;
    params.Ganma = ganma;
    std::copy(re.begin(), re.end(), channels[0].Values.begin());
    std::copy(im.begin(), im.end(), channels[1].Values.begin());
  } catch (const LanguageFault&) {
    return Fail(reason, U"数値が倍精度の範囲を超えています");
  }
  ComputeChannelScale(channels, 0, params.WordNumber);
  ComputeChannelScale(channels, 1, params.WordNumber);
  return true;
}

bool IsInvertCsvHeader(TextView line) {
  // A byte order mark is dropped from the local view only. The rest must match exactly, so a
  // trailing blank or carriage return makes it no header.
  if (!line.empty() && line.front() == U'\uFEFF') line.remove_prefix(1);
  return line == U"n,t,real,imag,y" || line == U"n,t,real,imag,y,f_check,diff";
}

bool ReadInvertCsvLines(const std::vector<Text>& lines, double ganma, TransformParams& params,
                        Channels& channels, Text& reason) {
  if (lines.empty() || !IsInvertCsvHeader(lines.front())) {
    return Fail(reason, U"先頭行が n,t,real,imag,y ではありません");
  }
  // Index 0 is the header, so lines[rows] is the last data row. Blank lines are dropped at the end
  // only; one between the rows fails the field check below.
  std::size_t rows = lines.size() - 1;
  while (rows > 0 && lines[rows].find_first_not_of(U" \t\r") == Text::npos) --rows;
  // Capped before the cast so that a huge number of lines cannot overflow int.
  if (!IsTransformableWordNumber(static_cast<int>(std::min<std::size_t>(rows, 1 << 16)))) {
    return Fail(reason, U"データ行の数 N=" + DecimalText(static_cast<long long>(rows)) +
                            U" は 2 から 4096 までの 2 のべき乗ではありません");
  }
  const int n = static_cast<int>(rows);
  std::vector<double> re(rows), im(rows);
  double tend = 0.0;
  try {
    std::array<double, 4> v{};
    std::array<bool, 4> numeric{};
    int count = 0;
    for (std::size_t k = 0; k < rows; ++k) {
      const std::size_t line = k + 2;  // 1-based line of the file
      // Stops after n, t, real and imag; y and the check columns are neither read nor checked.
      ParseNumberFields(lines[k + 1], U",", 3, count, v, numeric);
      // The first field must equal the row's index, so a missing, repeated or reordered row is
      // refused.
      if (count < 4 || !numeric[0] || !numeric[1] || !numeric[2] || !numeric[3] ||
          v[0] != static_cast<double>(k)) {
        return Fail(reason, DecimalText(static_cast<long long>(line)) +
                                U" 行目は n,t,real,imag の数値の行ではありません");
      }
      // The CSV does not hold T; it follows from t₁ = T/N. With N = 4 and t₁ = 2.5, T is 10, and
      // row 3 must then have t = 7.5 within 1e-8.
      if (k == 1) tend = v[1] * n;
      // The negated form also refuses a NaN difference, and a negative T fails here at row 1,
      // because the allowed difference is then negative.
      if (k >= 1 && !(std::fabs(v[1] - tend * static_cast<double>(k) / n) <= 1e-9 * tend)) {
        return Fail(reason, DecimalText(static_cast<long long>(line)) +
                                U" 行目の t が n·T/N ではありません");
      }
      re[k] = v[2];
      im[k] = v[3];
    }
  } catch (const LanguageFault&) {
    return Fail(reason, U"数値が倍精度の範囲を超えています");
  }
  // γ0 is not in the CSV but comes from the caller, and its range depends on N, so it is judged
  // once the rows are counted.
  if (Text problem = ParameterProblem(n, tend, ganma); !problem.empty()) {
    return Fail(reason, std::move(problem));
  }
  params.WordNumber = static_cast<std::int16_t>(n);
  params.Tend = tend;
  params.Ganma = ganma;
  std::copy(re.begin(), re.end(), channels[0].Values.begin());
  std::copy(im.begin(), im.end(), channels[1].Values.begin());
  ComputeChannelScale(channels, 0, n);
  ComputeChannelScale(channels, 1, n);
  return true;
}

bool ReadLapDataFile(const std::string& path, const ImportChoices& choices, TransformParams& params,
                     Channels& channels, Text& reason, DataReadNotes* notes) {
  std::vector<Text> lines;
  std::string error;
  if (!ReadTextFileLines(path, lines, &error)) return Fail(reason, FromUtf8(error));
  return ReadLapDataLines(lines, choices, params, channels, reason, notes);
}

}  // namespace bromwich
