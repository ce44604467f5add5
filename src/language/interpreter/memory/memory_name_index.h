#pragma once
// A hashed index of a page's memory names, folded by case: for each folded name the chain of the
// memories whose names fold to it, in creation order. The page picks among them by SameName, so
// the index serves both the case-sensitive and the case-insensitive comparison. Open addressing
// over flat arrays: indexing a memory allocates nothing, and a look-up reads one slot and the
// names it compares. The index keeps its own copy of the names, one after the other, so that a
// look-up reads neither the memory records nor their scattered name blocks. The tables keep
// their room when cleared: a page's memories are erased and made again at every run.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "language/interpreter/memory/memory_record.h"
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
  // The first memory whose name equals `name` ignoring case, or −1 (the chain goes on through
  // next_). Memories appended since the last call are indexed first.
  std::int16_t Chain(const std::vector<MemoryRecord>& memories, TextView name);
  void Index(const std::vector<MemoryRecord>& memories, std::size_t position);
  void Grow();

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

  struct Slot {
    std::uint32_t tag = 0;    // the lower half of the folded name's hash
    std::int16_t first = -1;  // −1: an empty slot
    std::int16_t last = -1;
  };
  // Per memory: its name in names_ and the next memory of the same folded name, or −1.
  struct Named {
    std::uint32_t at = 0;
    std::uint32_t length = 0;
    std::int16_t next = -1;
  };
  TextView NameOf(std::int16_t k) const {
    const Named& n = named_[static_cast<std::size_t>(k)];
    return TextView(names_.data() + n.at, n.length);
  }
  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::vector<Named> named_;
  std::vector<char32_t> names_;
  std::size_t used_ = 0;  // slots in use
  std::size_t indexed_ = 0;
};

}  // namespace bromwich
