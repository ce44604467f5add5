/*
 * Holds one vector or matrix result in a single row-by-row array. Each sizing call replaces the
 * shape and sets every element to zero, so no value of an earlier result survives.
 */
#include "language/interpreter/evaluation/matrix_result_buffer.h"

#include <cassert>

namespace bromwich {

void MatrixResultBuffer::SizeVector(int n) {
  dimensions_ = 1;
  rows_ = n;
  columns_ = 1;
  values_.assign(static_cast<std::size_t>(n), ComplexValue{});
}

void MatrixResultBuffer::SizeMatrix(int rows, int columns) {
  dimensions_ = 2;
  rows_ = rows;
  columns_ = columns;
  values_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns),
                 ComplexValue{});
}

void MatrixResultBuffer::Clear() {
  dimensions_ = rows_ = columns_ = 0;
  values_.clear();
}

ComplexValue& MatrixResultBuffer::At(int i, int j) {
  assert(i >= 0 && i < rows_ && j >= 0 && j < columns_);
  // In a 2×3 matrix, (1, 2) lies at 1·3 + 2 = 5. A vector has one column, so At(i) lands on i.
  return values_[static_cast<std::size_t>(i) * static_cast<std::size_t>(columns_) +
                 static_cast<std::size_t>(j)];
}

const ComplexValue& MatrixResultBuffer::At(int i, int j) const {
  return const_cast<MatrixResultBuffer*>(this)->At(i, j);
}

}  // namespace bromwich
