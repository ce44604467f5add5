#include "language/interpreter/evaluation/compiled_arena.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace bromwich {

void CompiledArena::FreeChunk::operator()(std::byte* chunk) const {
  ::operator delete (chunk, std::align_val_t{kAlignment});
}

void* CompiledArena::Allocate(std::size_t bytes, std::size_t alignment) {
  const auto address = reinterpret_cast<std::uintptr_t>(next_);
  std::size_t skip = (alignment - address % alignment) % alignment;
  if (!next_ || skip + bytes > left_) {
    // Chunks double from kFirstChunk up to kChunk, so that an arena holding one form stays
    // small; a piece larger than a chunk gets a chunk of its own.
    const std::size_t doubled = chunks_.size() < 16 ? kFirstChunk << chunks_.size() : kChunk;
    const std::size_t size = std::max(std::min(kChunk, doubled), bytes);
    chunks_.emplace_back(
        static_cast<std::byte*>(::operator new (size, std::align_val_t{kAlignment})));
    next_ = chunks_.back().get();
    left_ = size;
    skip = 0;
  }
  std::byte* const piece = next_ + skip;
  next_ = piece + bytes;
  left_ -= skip + bytes;
  return piece;
}

void CompiledArena::Release() {
  chunks_.clear();
  next_ = nullptr;
  left_ = 0;
}

}  // namespace bromwich
