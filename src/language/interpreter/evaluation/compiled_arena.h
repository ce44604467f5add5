#pragma once
// Memory for compiled forms (of the expression cache, of an analysed record) until they go: handed
// out piece after piece from chunks, so that forms compiled one after the other lie one after the
// other, however scattered the free memory of the process is. Nothing is given back before
// Release.

#include <cstddef>
#include <memory>
#include <vector>

namespace bromwich {

class CompiledArena {
 public:
  // `bytes` at an address that is a multiple of `alignment` (a power of two, at most 64).
  void* Allocate(std::size_t bytes, std::size_t alignment);
  // Gives back every piece; the objects in them must have been destroyed.
  void Release();

  static constexpr std::size_t kFirstChunk = 512;
  static constexpr std::size_t kChunk = 64 * 1024;
  static constexpr std::size_t kAlignment = 64;

 private:
  struct FreeChunk {
    void operator()(std::byte* chunk) const;
  };
  std::vector<std::unique_ptr<std::byte, FreeChunk>> chunks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace bromwich
