#pragma once
// The array a matrix function leaves behind on its page: a vector or a matrix of complex values
// indexed from 0. An assignment to a whole array copies it into the target.

#include <cstddef>
#include <vector>

#include "language/text/complex_value.h"

namespace bromwich {

class MatrixResultBuffer {
 public:
  // 0 when empty, else 1 (vector) or 2 (matrix).
  int Dimensions() const { return dimensions_; }
  bool Empty() const { return dimensions_ == 0; }
  // Number of elements along the first and the second index (1 along the second of a vector).
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  // Resize to n zeros (vector) or rows × columns zeros (matrix).
  void SizeVector(int n);
  void SizeMatrix(int rows, int columns);
  void Clear();

  // Element (i) of a vector or (i, j) of a matrix; no range check beyond the debug assertion.
  ComplexValue& At(int i, int j = 0);
  const ComplexValue& At(int i, int j = 0) const;

 private:
  int dimensions_ = 0;
  int rows_ = 0;
  int columns_ = 0;
  std::vector<ComplexValue> values_;  // (i, j) at i·columns + j
};

}  // namespace bromwich
