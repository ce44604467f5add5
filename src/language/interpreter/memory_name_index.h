#pragma once
// A hashed index of a page's memory names, folded by case: the positions of the memories whose
// names fold to the same text, in creation order. The page picks among them by SameName, so the
// index serves both the case-sensitive and the case-insensitive comparison.

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "language/interpreter/memory_record.h"
#include "language/text/text.h"

namespace bromwich {

class MemoryNameIndex {
 public:
  // Position of the first memory whose name equals `name` (exactly when caseSensitive, else
  // ignoring case), or −1. The last few answers are remembered for as long as no memory was
  // added or erased.
  std::int16_t Find(const std::vector<MemoryRecord>& memories, TextView name, bool caseSensitive);
  // Forgets everything: after memories were erased or moved.
  void Clear();

 private:
  // Positions (ascending) of the memories whose names equal `name` ignoring case, or nullptr.
  // Memories appended since the last call are indexed first.
  const std::vector<std::int16_t>* Candidates(const std::vector<MemoryRecord>& memories,
                                              TextView name);

  struct Recent {
    Text name;
    bool caseSensitive = false;
    std::size_t count = 0;  // memories when answered; the answer holds while it is unchanged
    std::size_t generation = 0;
    std::int16_t position = -1;
  };
  std::array<Recent, 4> recent_{};
  std::size_t nextRecent_ = 0;
  std::size_t generation_ = 1;  // counts Clear(); 0 marks an unused Recent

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
