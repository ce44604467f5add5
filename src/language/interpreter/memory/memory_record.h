#pragma once
// One variable (memory) of a page: a scalar or a one- or two-dimensional array of complex
// values. Element (i, j) lies at position i + (NI + 1)·j, subscripts from 0.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "language/interpreter/analysis/kind_codes.h"
#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

// The values of one memory: a single value in place (a scalar, the usual memory, needs no block
// of its own), more in one block.
class MemoryValues {
 public:
  // n values v (the old ones are dropped).
  void assign(std::size_t n, ComplexValue v) {
    many_.reset(n > 1 ? new ComplexValue[n] : nullptr);
    size_ = n;
    for (std::size_t k = 0; k < n; ++k) data()[k] = v;
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  ComplexValue* data() { return many_ ? many_.get() : &single_; }
  const ComplexValue* data() const { return many_ ? many_.get() : &single_; }
  ComplexValue& operator[](std::size_t k) { return data()[k]; }
  const ComplexValue& operator[](std::size_t k) const { return data()[k]; }
  const ComplexValue* begin() const { return data(); }
  const ComplexValue* end() const { return data() + size_; }

  MemoryValues() = default;
  MemoryValues(MemoryValues&& other) noexcept
      : size_(other.size_), single_(other.single_), many_(std::move(other.many_)) {
    other.size_ = 0;
  }
  MemoryValues& operator=(MemoryValues&& other) noexcept {
    size_ = other.size_;
    single_ = other.single_;
    many_ = std::move(other.many_);
    other.size_ = 0;
    return *this;
  }
  MemoryValues(const MemoryValues& other) { *this = other; }
  MemoryValues& operator=(const MemoryValues& other) {
    if (this == &other) return *this;
    many_.reset(other.many_ ? new ComplexValue[other.size_] : nullptr);
    size_ = other.size_;
    single_ = other.single_;
    for (std::size_t k = 0; k < size_; ++k) data()[k] = other.data()[k];
    return *this;
  }
  ~MemoryValues() = default;

 private:
  std::size_t size_ = 0;
  ComplexValue single_{};
  std::unique_ptr<ComplexValue[]> many_;
};

struct MemoryRecord {
  bromwich::Text Name;                   // as first written
  MemoryType Type = MemoryType::Scalar;  // the number of subscripts
  std::int16_t NI = 0;                   // highest first subscript
  std::int16_t NJ = 0;                   // highest second subscript (0 unless Type is 2)
  std::int16_t Ln = 0;                   // highest element position: (NI + 1)·(NJ + 1) − 1
  MemoryValues Values;                   // positions 0 .. Ln
};

// At most 32768 elements per memory and 32767 memories per page.
inline constexpr int kMaxMemoryElements = 32768;
// The memories of all pages of one interpreter share this many elements (256 MiB of values), so
// that a short program cannot exhaust the machine's memory.
inline constexpr long kMemoryElementBudget = 1L << 24;

}  // namespace bromwich
