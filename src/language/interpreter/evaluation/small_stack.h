#pragma once
// A stack that keeps its first N elements in place and only the rest on the heap: the scratch of
// one evaluation, which mostly stays small, costs no allocation.

#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

namespace bromwich {

// The first N places are raw storage: an evaluation that pushes a few values pays for no more.
template <typename T, std::size_t N>
class SmallStack {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  bool Empty() const { return size_ == 0; }
  void Push(const T& item) {
    if (size_ < N) {
      ::new (static_cast<void*>(local_ + size_ * sizeof(T))) T(item);
    } else {
      spill_.push_back(item);
    }
    ++size_;
  }
  // The stack must not be empty.
  T& Top() {
    if (size_ <= N) return *std::launder(reinterpret_cast<T*>(local_ + (size_ - 1) * sizeof(T)));
    return spill_.back();
  }
  T Pop() {
    --size_;
    if (size_ < N) return *std::launder(reinterpret_cast<T*>(local_ + size_ * sizeof(T)));
    T item = spill_.back();
    spill_.pop_back();
    return item;
  }

 private:
  alignas(T) std::byte local_[N * sizeof(T)];
  std::vector<T> spill_;
  std::size_t size_ = 0;
};

}  // namespace bromwich
