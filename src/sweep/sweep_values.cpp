/*
 * Turns the text of sweep settings into parameter values and numbers the points of their product.
 * ParseSweepSetting splits off the name and leaves the rest to ParseSweepList, which reads a comma
 * list itself and sends text with a colon to ParseRange. Ranges are stepped in whole numbers over
 * a common power of ten, so rounding errors neither add up nor lose the last value. The parsers
 * return nullopt on failure, with the reason in error. SweepPointValues relies on SweepPointCount
 * having found no empty value list.
 */
#include "sweep/sweep_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>

namespace bromwich {

namespace {

// A decimal number m·10^e with |m| below 10^18.
struct Decimal {
  std::int64_t mantissa = 0;
  int exponent = 0;
};

// The parts joined (GCC 12 misjudges chains of + on strings as overlapping copies).
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

// Two numbers below 10^18 can be subtracted in 64 bits without overflow, as ParseRange does with
// stop and start.
constexpr std::int64_t kMantissaLimit = 1'000'000'000'000'000'000;

std::optional<Decimal> ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  Decimal d;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    digits = true;
    // Leading zeros use up no digits but still count after the point: 0.05 becomes mantissa 5,
    // exponent -2.
    if (d.mantissa == 0 && c == '0') {
      if (point) --d.exponent;
      continue;
    }
    // From 10^17 up the mantissa already has 18 digits, so a 19th is refused, even a trailing
    // zero.
    if (d.mantissa >= kMantissaLimit / 10) return std::nullopt;  // too many digits
    d.mantissa = d.mantissa * 10 + (c - '0');
    if (point) --d.exponent;
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    int exponent = 0;
    const auto* first = text.data() + i + 1;
    const auto* last = text.data() + text.size();
    // from_chars accepts no plus sign.
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, exponent);
    if (ec != std::errc() || end != last || first == last || std::abs(exponent) > 400) {
      return std::nullopt;
    }
    d.exponent += exponent;
    i = text.size();
  }
  if (i != text.size()) return std::nullopt;
  if (negative) d.mantissa = -d.mantissa;
  return d;
}

// m·10^(e − to) as a whole number, when it stays below the limit.
std::optional<std::int64_t> Scaled(Decimal d, int to) {
  std::int64_t m = d.mantissa;
  // Scales up but not down: for a nonzero number, to must not exceed its exponent, which
  // ParseRange ensures by passing the smallest one.
  for (int e = d.exponent; e > to; --e) {
    if (std::abs(m) >= kMantissaLimit / 10) return std::nullopt;
    m *= 10;
  }
  return m;
}

double DecimalValue(std::int64_t mantissa, int exponent) {
  // Going through decimal text gives the double nearest to the decimal value: 3 with exponent -1
  // reads as 0.3, whereas 3 * 0.1 in doubles gives 0.30000000000000004.
  const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
  return std::strtod(text.c_str(), nullptr);
}

std::optional<double> FiniteDecimal(std::string_view text) {
  // strtod needs a terminated string, which a view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  const double x = std::strtod(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

std::optional<std::vector<double>> ParseRange(std::string_view text, std::string& error) {
  const std::size_t first = text.find(':');
  const std::size_t second = text.find(':', first + 1);
  if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos) {
    error = Joined({"a range is start:stop:step, not '", text, "'"});
    return std::nullopt;
  }
  const std::string_view parts[] = {
      text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
  Decimal d[3];
  int exponent = std::numeric_limits<int>::max();
  for (int k = 0; k < 3; ++k) {
    const auto parsed = ParseDecimal(parts[k]);
    // ParseDecimal supplies the exact digits; FiniteDecimal refuses what that lets through, such
    // as 1e400, which is infinite as a double.
    if (!parsed || !FiniteDecimal(parts[k])) {
      error = Joined({"'", parts[k], "' in '", text, "' is no decimal number (at most 18 digits)"});
      return std::nullopt;
    }
    d[k] = *parsed;
    // A zero has no say in the common exponent: 0:1e30:1e29 scales to 0, 10 and 1, while the first
    // number's exponent 0 would call for a factor of 10^30.
    if (d[k].mantissa != 0) exponent = std::min(exponent, d[k].exponent);
  }
  if (exponent == std::numeric_limits<int>::max()) exponent = 0;
  const auto start = Scaled(d[0], exponent), stop = Scaled(d[1], exponent),
             step = Scaled(d[2], exponent);
  if (!start || !stop || !step) {
    error = Joined({"the numbers of '", text, "' differ too much in scale"});
    return std::nullopt;
  }
  if (*step == 0) {
    error = Joined({"the step of '", text, "' is 0"});
    return std::nullopt;
  }
  const std::int64_t distance = *stop - *start;
  // Equal start and stop give one value, whichever way the step points.
  if (distance != 0 && (distance > 0) != (*step > 0)) {
    error = Joined({"the step of '", text, "' leads away from stop"});
    return std::nullopt;
  }
  // 0:1:0.3 becomes 0, 10 and 3 at exponent -1, so 3 steps: the values end at 0.9 and stop is not
  // added.
  const std::int64_t steps = distance / *step;  // both of one sign: rounded down
  // There is one value more than there are steps, hence >= and not >.
  if (steps < 0 || static_cast<std::uint64_t>(steps) >= kMaxSweepPoints) {
    error = Joined({"'", text, "' gives more than ", std::to_string(kMaxSweepPoints), " values"});
    return std::nullopt;
  }
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(steps) + 1);
  for (std::int64_t k = 0; k <= steps; ++k)
    values.push_back(DecimalValue(*start + k * *step, exponent));
  return values;
}

}  // namespace

std::optional<std::vector<double>> ParseSweepList(std::string_view text, std::string& error) {
  if (text.find(':') != std::string_view::npos) return ParseRange(text, error);
  std::vector<double> values;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const auto x = FiniteDecimal(item);
    // An empty item fails as well, so "1,,2", a trailing comma and an empty list are errors.
    if (!x) {
      error = Joined({"'", item, "' in '", text, "' is no finite number"});
      return std::nullopt;
    }
    if (values.size() >= kMaxSweepPoints) {
      error = Joined({"a list holds at most ", std::to_string(kMaxSweepPoints), " values"});
      return std::nullopt;
    }
    values.push_back(*x);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return values;
}

std::optional<SweepParameter> ParseSweepSetting(std::string_view text, std::string& error) {
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    error = Joined({"a setting is NAME=LIST, not '", text, "'"});
    return std::nullopt;
  }
  auto values = ParseSweepList(text.substr(eq + 1), error);
  if (!values) return std::nullopt;
  return SweepParameter{FromUtf8(std::string(text.substr(0, eq))), std::move(*values)};
}

std::size_t SweepPointCount(std::span<const SweepParameter> parameters) {
  // Without parameters there is still one point, the empty combination.
  std::size_t count = 1;
  for (const SweepParameter& parameter : parameters) {
    if (parameter.values.empty()) return 0;
    // Dividing first keeps the product from overflowing; a result of 0 thus means too many points
    // as well as none.
    if (count > kMaxSweepPoints / parameter.values.size()) return 0;
    count *= parameter.values.size();
  }
  return count;
}

std::vector<double> SweepPointValues(std::span<const SweepParameter> parameters,
                                     std::size_t index) {
  std::vector<double> values(parameters.size());
  // The index is split like a number with mixed digits, the last parameter changing fastest: with
  // 2 and 3 values, index 4 gives 4 % 3 = 1, then 1 % 2 = 1, the second value of both.
  for (std::size_t k = parameters.size(); k-- > 0;) {
    const std::size_t size = parameters[k].values.size();
    values[k] = parameters[k].values[index % size];
    index /= size;
  }
  return values;
}

std::optional<SweepShard> ParseSweepShard(std::string_view text, std::string& error) {
  const std::size_t slash = text.find('/');
  SweepShard shard;
  const auto whole = [](std::string_view part, std::size_t& value) {
    // The target is unsigned, so a minus sign is refused, and the number must use up the whole
    // part.
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    return ec == std::errc() && end == part.data() + part.size() && !part.empty();
  };
  if (slash == std::string_view::npos || !whole(text.substr(0, slash), shard.index) ||
      !whole(text.substr(slash + 1), shard.count) || shard.count == 0 ||
      shard.index >= shard.count) {
    error = Joined({"a shard is I/K with 0 <= I < K, not '", text, "'"});
    return std::nullopt;
  }
  return shard;
}

std::size_t ShardPointCount(std::size_t total, SweepShard shard) {
  // Counts index, index + count and so on below total, rounding up: 10 points in shard 1/4 give
  // (10 − 1 + 3) / 4 = 3, namely 1, 5 and 9. The comparison keeps the unsigned subtraction from
  // wrapping.
  return total > shard.index ? (total - shard.index + shard.count - 1) / shard.count : 0;
}

std::string SweepValueText(double x) {
  // Negative zero compares equal to 0.0, so this replaces it and "-0" is not written.
  if (x == 0.0) x = 0.0;
  char buffer[40];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // which fits the buffer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
}

}  // namespace bromwich
