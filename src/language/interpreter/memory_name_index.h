#pragma once
// A hashed index of a page's memory names, folded by case: the positions of the memories whose
// names fold to the same text, in creation order. The page picks among them by SameName, so the
// index serves both the case-sensitive and the case-insensitive comparison.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "language/interpreter/memory_record.h"
#include "language/text/text.h"

namespace bromwich {

class MemoryNameIndex {
 public:
  // Positions (ascending) of the memories whose names equal `name` ignoring case, or nullptr.
  // Memories appended since the last call are indexed first.
  const std::vector<std::int16_t>* Candidates(const std::vector<MemoryRecord>& memories,
                                              TextView name);
  // Forgets everything: after memories were erased or moved.
  void Clear();

 private:
  struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(TextView text) const;
  };
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(TextView a, TextView b) const { return EqualsIgnoreCase(a, b); }
  };
  std::unordered_map<Text, std::vector<std::int16_t>, FoldedHash, FoldedEqual> positions_;
  std::size_t indexed_ = 0;
};

}  // namespace bromwich
