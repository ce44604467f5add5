#pragma once
// Dense complex matrix numerics behind the matrix functions. Matrices are square or
// rectangular row-major arrays of ComplexValue; all products use ComplexMul and all sums
// ComplexAdd, with no conjugation anywhere.

#include <functional>
#include <vector>

#include "language/text/complex_value.h"

namespace bromwich {

// Row-major matrix: element (i, j) at i * cols + j.
struct ComplexMatrix {
  int rows = 0;
  int cols = 0;
  std::vector<ComplexValue> values;

  ComplexMatrix() = default;
  // Orders are at most a memory's 32768 elements, so r·c and i·cols + j fit an int.
  ComplexMatrix(int r, int c) : rows(r), cols(c), values(static_cast<std::size_t>(r * c)) {}
  ComplexValue& at(int i, int j) { return values[Position(i, j)]; }
  const ComplexValue& at(int i, int j) const { return values[Position(i, j)]; }

 private:
  std::size_t Position(int i, int j) const { return static_cast<std::size_t>(i * cols + j); }
};

// Called between the steps of the long loops (once per elimination step, solve or product row);
// it ends the work by throwing, for example a LanguageFault of kind Stopped, which GaussSolve
// passes on instead of reporting a failure.
using StopPoll = std::function<void()>;

// Largest order whose determinant is computed by cofactor expansion (the cost grows with the
// factorial of the order).
inline constexpr int kMaxDeterminantOrder = 10;

// Gaussian elimination with column interchange (pivot search along row k, strictly larger
// modulus wins) on the n×n work matrix w and right-hand side b, both destroyed. x receives
// the n solution components. False for a singular matrix or any fault on the way.
bool GaussSolve(int n, ComplexMatrix& w, std::vector<ComplexValue>& b, std::vector<ComplexValue>& x,
                const StopPoll& poll = {});

// Inverse of the n×n matrix a by n solves with its transpose; solution c becomes row c of
// result, which must already be n×n. On failure the rows solved before the failing solve stay.
bool InvertBySolves(const ComplexMatrix& a, ComplexMatrix& result, const StopPoll& poll = {});

// Determinant by cofactor expansion along row 0. A 1×1 matrix has no minor and throws
// LanguageFault; faults of the arithmetic propagate.
ComplexValue CofactorDeterminant(const ComplexMatrix& m);

// C(i) = Σₖ A(i,k)·B(k); b must have a.cols elements.
std::vector<ComplexValue> MultiplyMatrixVector(const ComplexMatrix& a,
                                               const std::vector<ComplexValue>& b);
// C(i,j) = Σₖ A(i,k)·B(k,j); b.rows must equal a.cols.
ComplexMatrix MultiplyMatrices(const ComplexMatrix& a, const ComplexMatrix& b,
                               const StopPoll& poll = {});
// Σᵢ A(i,i).
ComplexValue Trace(const ComplexMatrix& a);
// Σᵢ Σⱼ A(i,j)·A(i,j): the plain sum of squares, no mean removed, no factor 1/2.
ComplexValue SumOfSquares(const ComplexMatrix& a);

}  // namespace bromwich
