#include "language/interpreter/memory_name_index.h"

namespace bromwich {

std::size_t MemoryNameIndex::FoldedHash::operator()(TextView text) const {
  std::size_t h = 14695981039346656037ULL;
  for (const char32_t c : text) {
    h ^= static_cast<std::size_t>(FoldCase(c));
    h *= 1099511628211ULL;
  }
  return h;
}

const std::vector<std::int16_t>* MemoryNameIndex::Candidates(
    const std::vector<MemoryRecord>& memories, TextView name) {
  if (indexed_ > memories.size()) Clear();
  for (; indexed_ < memories.size(); ++indexed_) {
    positions_[memories[indexed_].Name].push_back(static_cast<std::int16_t>(indexed_));
  }
  const auto found = positions_.find(name);
  return found == positions_.end() ? nullptr : &found->second;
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
  if (const std::vector<std::int16_t>* candidates = Candidates(memories, name)) {
    for (const std::int16_t k : *candidates) {
      const Text& candidate = memories[static_cast<std::size_t>(k)].Name;
      if (caseSensitive ? candidate == name : EqualsIgnoreCase(candidate, name)) {
        position = k;
        break;
      }
    }
  }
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
  positions_.clear();
  indexed_ = 0;
  ++generation_;
}

}  // namespace bromwich
