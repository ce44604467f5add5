#pragma once
// The data/result text (header, parameter line, column header, N data lines, optional program
// listing) and its number reading.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "import/core/field_number.h"
#include "import/core/import_choices.h"
#include "language/text/text.h"
#include "transform/core/transform_params.h"

namespace bromwich {

inline constexpr std::u32string_view kDataHeader = U"Word Number,  Tend      ,  Ganma ";
inline constexpr std::u32string_view kColumnHeader =
    U"   Real Part    ,   Image Part   ,     t      ,     y";
inline constexpr std::u32string_view kListingHeader = U"変換関数作成プログラムリスト";

// The text of the result box: lines 1 … 3 + N joined and ended by CR LF; with a program (the
// data came from it) then two empty lines, the listing header and the program with CR LF line
// breaks, no line end after it. N, T, γ0 are WordNumber, Tend and Ganma of params.
Text DataResultText(const TransformParams& params, const Channels& channels,
                    const Text* program = nullptr);
// DataResultText as UTF-8 bytes, made without a detour through Text.
std::string DataResultTextBytes(const TransformParams& params, const Channels& channels,
                                const Text* program = nullptr);

// The same text as the data file holds it: the listing, when present, ends with a line end.
Text DataResultFileText(const TransformParams& params, const Channels& channels,
                        const Text* program = nullptr);
// DataResultFileText as the UTF-8 bytes of the file, made without a detour through Text.
std::string DataResultFileBytes(const TransformParams& params, const Channels& channels,
                                const Text* program = nullptr);

// The rule for T and γ0 with N points, shared by the writer and the reader of the parameter line
// and by what `invert` accepts: T above 0, γ0 not 0 and within what the inverse transform bears
// (exp((N−1)·γ0/N) a finite double).
enum class ParameterFault { None, Tend, GanmaZero, GanmaRange };
ParameterFault DataParameterFault(int n, double tend, double ganma);

// The parameter line's T and γ0: the design's layout, or, where its rounding would change a
// value's class (its sign, zero or not, its fault), the shortest text that reads back as the same
// double.
struct ParameterTexts {
  std::string tend, ganma;
};
ParameterTexts WrittenParameterTexts(const TransformParams& params);

// params with T and γ0 as the reader reads them back from the parameter line written for them.
TransformParams ReadBackParameters(const TransformParams& params);

// Reads the numbers of one line into values[0 …]: fields begin after blanks and end at a blank
// or the delimiter, the next field starts after the next delimiter (a blank for an empty
// delimiter), at most last + 1 fields are read and those beyond values are dropped. count
// receives the number of fields read; the result is count > 0. A line of only blanks gives false
// and leaves values untouched. Throws LanguageFault (Overflow) for a number beyond the doubles.
bool ParseNumberList(TextView line, TextView delimiter, int last, int& count,
                     std::span<double> values);

inline constexpr std::u32string_view kStatusBuildingText =
    U"結果のテキストデータ作成中 もう一寸待ってね！！";
inline constexpr std::u32string_view kResultTextFailed = U"データ書込み失敗";  // into Text1
inline constexpr std::u32string_view kStatusWriteStarted = U"データ書込み開始";
inline constexpr std::u32string_view kStatusWriteDone = U"データ書込み成功";
inline constexpr std::u32string_view kStatusWriteFailed = U"データ書きみ失敗";
inline constexpr std::u32string_view kStatusReadStarted = U"データ読込み開始";
inline constexpr std::u32string_view kStatusReadDone = U"データ読込み成功";
inline constexpr std::u32string_view kStatusReadFailed = U"データ読込み失敗";

// What a successful read noticed: data rows with no number in one of the chosen two fields (a
// field that is missing or starts with no number; it read as the row before or as 0).
struct DataReadNotes {
  int rowsWithoutNumber = 0;
  int firstRowWithoutNumber = 0;  // 1-based line of the file; 0 when there is none
};

// Reads sample data from the lines of a file with the wizard's choices. On success sets
// WordNumber, Tend and Ganma, channels 0 and 1 for n = 0 … N−1 and their scales; a field that a
// short line does not reach keeps the value of the line before. On failure returns false with
// the reason and changes nothing: also when N is not a power of two from 2 to 4096 or T and γ0
// have a DataParameterFault, parameters that the generation refuses or that the transform cannot
// bear.
bool ReadLapDataLines(const std::vector<Text>& lines, const ImportChoices& choices,
                      TransformParams& params, Channels& channels, Text& reason,
                      DataReadNotes* notes = nullptr);

// The first line of `bromwich-cli invert --csv`: "n,t,real,imag,y", with ",f_check,diff" after a
// check (a BOM and the line end are not part of the line).
bool IsInvertCsvHeader(TextView line);

// The samples of an `invert --csv` text: N from its rows (blank lines at the end left out), T
// from its t column (tₙ = n·T/N, checked on every row to 1e−9 of T) and γ0 as given, since the
// CSV has none. Succeeds and fails as ReadLapDataLines does.
bool ReadInvertCsvLines(const std::vector<Text>& lines, double ganma, TransformParams& params,
                        Channels& channels, Text& reason);

// ReadLapDataLines on a file read with ReadTextFileLines.
bool ReadLapDataFile(const std::string& path, const ImportChoices& choices, TransformParams& params,
                     Channels& channels, Text& reason, DataReadNotes* notes = nullptr);

}  // namespace bromwich
