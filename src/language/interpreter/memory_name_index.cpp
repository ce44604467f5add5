/*
 * Finds memories by name through open-addressed slots and a parallel array of links, reading the
 * names themselves from the caller's records. Index adds one position, Chain catches up with
 * appended records and returns the head of a chain, and Find applies the case rule along it and
 * remembers the outcome. Since slots hold positions and not names, each call needs the same vector
 * with its indexed records unmoved, or a Clear beforehand.
 */
#include "language/interpreter/memory_name_index.h"

#include "language/interpreter/folded_text.h"

namespace bromwich {

namespace {

// The slot of the folded name `name` of hash h: its own, or the empty one where it would go.
template <typename Slots, typename SameName>
std::size_t Probe(const Slots& slots, std::size_t h, SameName same) {
  const std::size_t mask = slots.size() - 1;
  // Linear probing, wrapping at the end; it stops because Index keeps at least half of the slots
  // empty.
  for (std::size_t at = h & mask;; at = (at + 1) & mask) {
    const auto& slot = slots[at];
    // The full hash is compared first, so names are read only when it agrees.
    if (slot.first < 0 || (slot.hash == h && same(slot.first))) return at;
  }
}

}  // namespace

void MemoryNameIndex::Grow() {
  std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old) {
    // Chains move whole: the slot carries its first and last positions, and next_ needs no change.
    if (slot.first < 0) continue;
    // Distinct slots hold distinct folded names: the new place is the first empty one.
    slots_[Probe(slots_, slot.hash, [](std::int16_t) { return false; })] = slot;
  }
}

void MemoryNameIndex::Index(const std::vector<MemoryRecord>& memories, std::size_t position) {
  // Must run before the slot is looked up, since the reference below would not survive the array
  // being replaced.
  if (2 * (used_ + 1) > slots_.size()) Grow();
  const Text& name = memories[position].Name;
  const std::size_t h = FoldedTextHash{}(name);
  Slot& slot = slots_[Probe(slots_, h, [&](std::int16_t k) {
    return EqualsIgnoreCase(memories[static_cast<std::size_t>(k)].Name, name);
  })];
  const auto k = static_cast<std::int16_t>(position);
  // One link per indexed memory, so next_ can be subscripted by memory position.
  next_.push_back(-1);
  if (slot.first < 0) {
    slot = Slot{h, k, k};
    ++used_;
  } else {
    next_[static_cast<std::size_t>(slot.last)] = k;
    slot.last = k;
  }
}

std::int16_t MemoryNameIndex::Chain(const std::vector<MemoryRecord>& memories, TextView name) {
  // A shorter vector means that indexed positions may lie past its end, so everything is dropped
  // before a name is read through them.
  if (indexed_ > memories.size()) Clear();
  for (; indexed_ < memories.size(); ++indexed_) Index(memories, indexed_);
  // Clear removes the slots altogether, and Probe cannot work on a size of zero.
  if (slots_.empty()) return -1;
  const std::size_t h = FoldedTextHash{}(name);
  return slots_[Probe(slots_, h,
                      [&](std::int16_t k) {
                        return EqualsIgnoreCase(memories[static_cast<std::size_t>(k)].Name, name);
                      })]
      .first;
}

std::int16_t MemoryNameIndex::Find(const std::vector<MemoryRecord>& memories, TextView name,
                                   bool caseSensitive) {
  for (const Recent& r : recent_) {
    // The count alone would miss an erasure followed by an addition; the generation tells them
    // apart once Clear was called.
    if (r.generation == generation_ && r.count == memories.size() &&
        r.caseSensitive == caseSensitive && r.name == name) {
      return r.position;
    }
  }
  std::int16_t position = -1;
  for (std::int16_t k = Chain(memories, name); k >= 0; k = next_[static_cast<std::size_t>(k)]) {
    const Text& candidate = memories[static_cast<std::size_t>(k)].Name;
    if (!caseSensitive || candidate == name) {
      position = k;
      break;
    }
  }
  // The four entries are overwritten in turn. A failed search is kept as well, with position −1.
  Recent& r = recent_[nextRecent_];
  nextRecent_ = (nextRecent_ + 1) % recent_.size();
  r.name.assign(name);
  r.caseSensitive = caseSensitive;
  r.count = memories.size();
  r.generation = generation_;
  r.position = position;
  return position;
}

void MemoryNameIndex::Clear() {
  slots_.clear();
  next_.clear();
  used_ = 0;
  indexed_ = 0;
  // Outdates the remembered answers without touching them.
  ++generation_;
}

}  // namespace bromwich
