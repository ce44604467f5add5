#include "transform/core/csv_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

std::string CsvText(const TransformParams& params, const Channels& channels,
                    std::span<const double> check) {
  std::string csv(kTransformCsvColumns);
  if (!check.empty()) csv += kCheckCsvColumns;
  csv += '\n';
  const int n = params.WordNumber;
  AppendTransformCsvRows(csv, params, Samples(channels[0], n), Samples(channels[1], n),
                         Samples(channels[2], n), check, {});
  return csv;
}

void AppendTransformCsvRows(std::string& out, const TransformParams& params,
                            std::span<const double> real, std::span<const double> imag,
                            std::span<const double> y, std::span<const double> check,
                            std::string_view prefix) {
  // The rows are written straight into out, which grows when fewer places are left than the
  // longest row takes (the prefix, n and up to six numbers with their commas), and is cut to
  // what was written.
  const auto longestRow =
      static_cast<std::ptrdiff_t>(prefix.size()) + 8 + 7 * (kDecimalWriterMaxChars + 1);
  const std::size_t start = out.size();
  out.resize(start +
             static_cast<std::size_t>(std::max<int>(params.WordNumber, 0)) * (prefix.size() + 96) +
             static_cast<std::size_t>(longestRow));
  char* at = out.data() + start;
  for (int n = 0; n < params.WordNumber; ++n) {
    if (out.data() + out.size() - at < longestRow) {
      const auto written = at - out.data();
      out.resize(2 * out.size());
      at = out.data() + written;
    }
    const auto i = static_cast<std::size_t>(n);
    at = std::copy(prefix.begin(), prefix.end(), at);
    at = std::to_chars(at, at + 8, n).ptr;
    for (const double x : {(n * params.Tend) / params.WordNumber, real[i], imag[i], y[i]}) {
      *at++ = ',';
      at = WriteDigits17(at, x);
    }
    if (!check.empty() && (n == 0 || std::isnan(check[i - 1]))) {
      *at++ = ',';
      *at++ = ',';
    }
    if (!check.empty() && n > 0 && !std::isnan(check[i - 1])) {
      *at++ = ',';
      at = WriteDigits17(at, check[i - 1]);
      *at++ = ',';
      at = WriteDigits17(at, y[i] - check[i - 1]);
    }
    *at++ = '\n';
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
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
