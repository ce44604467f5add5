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

void MemoryNameIndex::Clear() {
  positions_.clear();
  indexed_ = 0;
}

}  // namespace bromwich
