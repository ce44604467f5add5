#pragma once
// The values of a parameter sweep: each parameter's list ("a,b,c" or "start:stop:step" with
// exact decimal steps), their product in a fixed order, and shards of it for job runners.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "language/text/text.h"

namespace bromwich {

// At most this many values in one list and points in a product.
inline constexpr std::size_t kMaxSweepPoints = 10'000'000;

struct SweepParameter {
  Text name;
  std::vector<double> values;
};

// "a,b,c" (each a finite decimal number) or "start:stop:step", stop included when the steps
// reach it: the values start + k·step are computed in decimal and then read as doubles, so
// 0:1:0.1 gives exactly the doubles of 0, 0.1, 0.2 … 1. Empty with the reason in `error`.
std::optional<std::vector<double>> ParseSweepList(std::string_view text, std::string& error);

// "NAME=LIST" (UTF-8) into a parameter; empty with the reason in `error`.
std::optional<SweepParameter> ParseSweepSetting(std::string_view text, std::string& error);

// The number of points of the product; 0 when it exceeds kMaxSweepPoints.
std::size_t SweepPointCount(std::span<const SweepParameter> parameters);

// The values of point `index` of the product: the last parameter varies fastest, the first
// slowest, as nested loops written in the order of the parameters.
std::vector<double> SweepPointValues(std::span<const SweepParameter> parameters, std::size_t index);

// Shard `index` of `count` holds the points index, index + count, index + 2·count, …
struct SweepShard {
  std::size_t index = 0;
  std::size_t count = 1;
};

// "I/K" with 0 ≤ I < K; empty with the reason in `error`.
std::optional<SweepShard> ParseSweepShard(std::string_view text, std::string& error);

// The points of the shard among `total`, and the product index of its point `local`.
std::size_t ShardPointCount(std::size_t total, SweepShard shard);
inline std::size_t ShardPointIndex(SweepShard shard, std::size_t local) {
  return shard.index + local * shard.count;
}

// The shortest text that reads back as x (0.1, 2, 1e-07): a parameter's column in the CSV.
std::string SweepValueText(double x);

}  // namespace bromwich
