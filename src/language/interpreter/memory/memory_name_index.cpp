/*
 * Turns a memory's name into its position by way of a hash table whose slots lead into linked
 * chains of positions. Find first tries its few remembered answers; failing that, Chain indexes
 * the memories appended since the last call and gives the head of the chain, which Find follows to
 * the first acceptable name. Positions are those of the caller's vector, and the only change
 * noticed unaided is in its size, so Clear must follow erasing or moving.
 */
#include "language/interpreter/memory/memory_name_index.h"

#include <algorithm>

#include "language/interpreter/memory/folded_text.h"

namespace bromwich {

namespace {

// The slot of the folded name of hash tag t: its own, or the empty one where it would go.
template <typename Slots, typename SameName>
std::size_t Probe(const Slots& slots, std::uint32_t t, SameName same) {
  // The size is a power of two, so masking replaces a division: with 16 slots, tag 31 starts at 15
  // and the next step wraps to 0.
  const std::size_t mask = slots.size() - 1;
  // The loop has no other end than a match or an empty slot, so the table must never be full.
  for (std::size_t at = t & mask;; at = (at + 1) & mask) {
    const auto& slot = slots[at];
    // Different names can share a tag, so a tag match still needs the name comparison; unequal
    // tags spare it.
    if (slot.first < 0 || (slot.tag == t && same(slot.first))) return at;
  }
}

std::uint32_t TagOf(TextView name) { return static_cast<std::uint32_t>(FoldedTextHash{}(name)); }

}  // namespace

void MemoryNameIndex::Grow() {
  // Sizes run 16, 32, 64 and so on; the stored tags let slots move without hashing the names
  // again.
  std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.first < 0) continue;
    // Distinct slots hold distinct folded names: the new place is the first empty one.
    slots_[Probe(slots_, slot.tag, [](std::int16_t) { return false; })] = slot;
  }
}

void MemoryNameIndex::Index(const std::vector<MemoryRecord>& memories, std::size_t position) {
  // Growing comes before the slot reference is taken, as it replaces the array. With 16 slots, the
  // ninth distinct folded name triggers it.
  if (2 * (used_ + 1) > slots_.size()) Grow();
  const Text& name = memories[position].Name;
  // The start is the length of names_ before the characters are appended, so this must precede the
  // insert.
  named_.push_back(Named{static_cast<std::uint32_t>(names_.size()),
                         static_cast<std::uint32_t>(name.size()), -1});
  names_.insert(names_.end(), name.begin(), name.end());
  const std::uint32_t t = TagOf(name);
  Slot& slot =
      slots_[Probe(slots_, t, [&](std::int16_t k) { return EqualsIgnoreCase(NameOf(k), name); })];
  const auto k = static_cast<std::int16_t>(position);
  if (slot.first < 0) {
    slot = Slot{t, k, k};
    ++used_;
  } else {
    // Linking at the tail keeps creation order: "Ab" at 0 and "AB" at 3 give first 0, last 3 and a
    // link from 0 to 3.
    named_[static_cast<std::size_t>(slot.last)].next = k;
    slot.last = k;
  }
}

std::int16_t MemoryNameIndex::Chain(const std::vector<MemoryRecord>& memories, TextView name) {
  if (indexed_ > memories.size()) Clear();
  for (; indexed_ < memories.size(); ++indexed_) Index(memories, indexed_);
  // Also keeps Probe away from a table that has no slots yet, where the mask would be meaningless.
  if (used_ == 0) return -1;
  return slots_[Probe(slots_, TagOf(name),
                      [&](std::int16_t k) { return EqualsIgnoreCase(NameOf(k), name); })]
      .first;
}

std::int16_t MemoryNameIndex::Find(const std::vector<MemoryRecord>& memories, TextView name,
                                   bool caseSensitive) {
  for (const Recent& r : recent_) {
    if (r.generation == generation_ && r.count == memories.size() &&
        r.caseSensitive == caseSensitive && r.name == name) {
      return r.position;
    }
  }
  std::int16_t position = -1;
  for (std::int16_t k = Chain(memories, name); k >= 0;
       k = named_[static_cast<std::size_t>(k)].next) {
    if (!caseSensitive || NameOf(k) == name) {
      position = k;
      break;
    }
  }
  Recent& r = recent_[nextRecent_];
  nextRecent_ = (nextRecent_ + 1) % recent_.size();
  r.name.assign(name);
  r.caseSensitive = caseSensitive;
  r.count = memories.size();
  // Read after Chain, which may itself have called Clear and advanced the generation.
  r.generation = generation_;
  r.position = position;
  return position;
}

void MemoryNameIndex::Clear() {
  // Emptied in place: the size stays, so refilling needs no growth up to the former number of
  // names.
  std::fill(slots_.begin(), slots_.end(), Slot{});
  named_.clear();
  names_.clear();
  used_ = 0;
  indexed_ = 0;
  ++generation_;
}

}  // namespace bromwich
