#include "transform/core/csv_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "language/text/decimal_writer.h"

namespace bromwich {

namespace {

// A negative zero is written as 0.
char* WriteDigits17(char* out, double x) { return WriteGeneral17(out, x == 0.0 ? 0.0 : x); }

void AppendDigits17(std::string& out, double x) {
  char buffer[kDecimalWriterMaxChars];
  out.append(buffer, WriteDigits17(buffer, x));
}

void AppendNumberOrEmpty(std::string& out, double x) {
  if (!std::isnan(x)) AppendDigits17(out, x);
}

std::span<const double> Samples(const ChannelRecord& channel, int n) {
  return std::span<const double>(channel.Values).first(static_cast<std::size_t>(n));
}

}  // namespace

std::string Digits17(double x) {
  char buffer[kDecimalWriterMaxChars];
  return {buffer, WriteDigits17(buffer, x)};
}

namespace {

// The columns of the transform rows and what begins each row.
struct TransformColumns {
  const TransformParams& params;
  std::span<const double> real, imag, y, check;
  std::string_view prefix;
};

// The longest row after its prefix: n and up to six numbers with their commas.
constexpr std::size_t kLongestRow = 8 + 7 * (kDecimalWriterMaxChars + 1);

// Rows taken in one piece: a few pages, written again for every piece.
constexpr int kRowsPerPiece = 256;

char* WriteTransformRow(char* at, const TransformColumns& c, int n) {
  const auto i = static_cast<std::size_t>(n);
  at = std::copy(c.prefix.begin(), c.prefix.end(), at);
  at = std::to_chars(at, at + 8, n).ptr;
  for (const double x : {(n * c.params.Tend) / c.params.WordNumber, c.real[i], c.imag[i], c.y[i]}) {
    *at++ = ',';
    at = WriteDigits17(at, x);
  }
  if (!c.check.empty() && (n == 0 || std::isnan(c.check[i - 1]))) {
    *at++ = ',';
    *at++ = ',';
  }
  if (!c.check.empty() && n > 0 && !std::isnan(c.check[i - 1])) {
    *at++ = ',';
    at = WriteDigits17(at, c.check[i - 1]);
    *at++ = ',';
    at = WriteDigits17(at, c.y[i] - c.check[i - 1]);
  }
  *at++ = '\n';
  return at;
}

// The rows n = 0 … N−1 handed to sink a piece at a time, from one buffer that nothing fills
// before the rows do.
void WriteTransformRows(const TransformColumns& c, const CsvSink& sink) {
  const int count = std::max<int>(c.params.WordNumber, 0);
  const auto buffer = std::make_unique_for_overwrite<char[]>(
      static_cast<std::size_t>(std::min(count, kRowsPerPiece)) * (c.prefix.size() + kLongestRow));
  for (int first = 0; first < count; first += kRowsPerPiece) {
    char* at = buffer.get();
    for (int n = first; n < std::min(count, first + kRowsPerPiece); ++n) {
      at = WriteTransformRow(at, c, n);
    }
    sink(std::string_view(buffer.get(), static_cast<std::size_t>(at - buffer.get())));
  }
}

// Room for the rows without growing on the way, as far as their usual length goes: the pages
// are only taken where the text reaches.
std::size_t RowsRoom(const TransformColumns& c) {
  const auto perRow = c.prefix.size() + 96 + (c.check.empty() ? 0 : 50);
  return static_cast<std::size_t>(std::max<int>(c.params.WordNumber, 0)) * perRow;
}

TransformColumns ChannelColumns(const TransformParams& params, const Channels& channels,
                                std::span<const double> check) {
  const int n = params.WordNumber;
  return {params, Samples(channels[0], n), Samples(channels[1], n), Samples(channels[2], n), check,
          {}};
}

void WriteHeader(bool withCheck, const CsvSink& sink) {
  std::string header(kTransformCsvColumns);
  if (withCheck) header += kCheckCsvColumns;
  header += '\n';
  sink(header);
}

}  // namespace

void WriteCsvText(const TransformParams& params, const Channels& channels,
                  std::span<const double> check, const CsvSink& sink) {
  WriteHeader(!check.empty(), sink);
  WriteTransformRows(ChannelColumns(params, channels, check), sink);
}

std::string CsvText(const TransformParams& params, const Channels& channels,
                    std::span<const double> check) {
  const TransformColumns columns = ChannelColumns(params, channels, check);
  std::string csv;
  csv.reserve(kTransformCsvColumns.size() + kCheckCsvColumns.size() + 1 + RowsRoom(columns));
  const CsvSink append = [&csv](std::string_view piece) { csv += piece; };
  WriteHeader(!check.empty(), append);
  WriteTransformRows(columns, append);
  return csv;
}

void AppendTransformCsvRows(std::string& out, const TransformParams& params,
                            std::span<const double> real, std::span<const double> imag,
                            std::span<const double> y, std::span<const double> check,
                            std::string_view prefix) {
  const TransformColumns columns{params, real, imag, y, check, prefix};
  out.reserve(out.size() + RowsRoom(columns));
  WriteTransformRows(columns, [&out](std::string_view piece) { out += piece; });
}

const char* StatusText(AutomaticStatus status) {
  return status == AutomaticStatus::Ok ? "ok" : "uncertain";
}

void AppendAtCsvRows(std::string& out, std::span<const CheckedValue> values,
                     std::string_view prefix) {
  for (const CheckedValue& v : values) {
    out += prefix;
    AppendDigits17(out, v.t);
    out += ',';
    AppendNumberOrEmpty(out, v.f);
    out += ',';
    AppendNumberOrEmpty(out, v.error);
    out += ',';
    out += v.method;
    out += ',';
    out += StatusText(v.status);
    out += '\n';
  }
}

}  // namespace bromwich
