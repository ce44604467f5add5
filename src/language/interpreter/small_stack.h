#pragma once
// A stack that keeps its first N elements in place and only the rest on the heap: the scratch of
// one evaluation, which mostly stays small, costs no allocation.

#include <array>
#include <cstddef>
#include <vector>

namespace bromwich {

template <typename T, std::size_t N>
class SmallStack {
 public:
  bool Empty() const { return size_ == 0; }
  void Push(const T& item) {
    if (size_ < N) {
      local_[size_] = item;
    } else {
      spill_.push_back(item);
    }
    ++size_;
  }
  // The stack must not be empty.
  T Pop() {
    --size_;
    if (size_ < N) return local_[size_];
    T item = spill_.back();
    spill_.pop_back();
    return item;
  }

 private:
  std::array<T, N> local_;
  std::vector<T> spill_;
  std::size_t size_ = 0;
};

}  // namespace bromwich
