#pragma once
// Hashing and comparing texts ignoring case (FoldCase), for hashed containers of names.

#include <cstddef>
#include <unordered_set>

#include "language/text/text.h"

namespace bromwich {

struct FoldedTextHash {
  using is_transparent = void;
  std::size_t operator()(TextView text) const {
    std::size_t h = 14695981039346656037ULL;
    for (const char32_t c : text) {
      h ^= static_cast<std::size_t>(FoldCase(c));
      h *= 1099511628211ULL;
    }
    return h;
  }
};

struct FoldedTextEqual {
  using is_transparent = void;
  bool operator()(TextView a, TextView b) const { return EqualsIgnoreCase(a, b); }
};

using FoldedTextSet = std::unordered_set<Text, FoldedTextHash, FoldedTextEqual>;

}  // namespace bromwich
