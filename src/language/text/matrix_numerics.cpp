/*
 * Solves complex linear systems by forward elimination and back substitution, and builds an
 * inverse from one such solve per row. GaussSolve runs EliminateColumn for k from 0 upwards, and
 * each step relies on the earlier ones having cleared the columns to its left; w, b and perm carry
 * the state between steps. Determinants take a separate path, recursing through Minor down to 2×2.
 * GaussSolve turns a LanguageFault other than Stopped into false, while the determinant and the
 * products let it through.
 */
#include "language/text/matrix_numerics.h"

#include <utility>

#include "language/text/fault.h"

namespace bromwich {

namespace {

// Steps 2.1 to 2.6 of the elimination for one k. False for a singular matrix.
bool EliminateColumn(int n, int k, ComplexMatrix& w, std::vector<ComplexValue>& b,
                     std::vector<int>& perm) {
  // The strict comparison keeps the leftmost of equal candidates: moduli 3, 5, 5 choose the second
  // column.
  int p = k;
  double m = ComplexAbs(w.at(k, k));
  for (int c = k + 1; c < n; ++c) {
    const double modulus = ComplexAbs(w.at(k, c));
    if (modulus > m) {
      m = modulus;
      p = c;
    }
  }
  // m is the largest modulus left in row k, so zero means that no column can supply a pivot.
  if (m == 0.0) return false;
  // Taken before the swap, while the pivot still stands in column p.
  const ComplexValue r = ComplexDiv(ComplexValue{1.0, 0.0}, w.at(k, p));
  if (p != k) {
    std::swap(perm[static_cast<std::size_t>(k)], perm[static_cast<std::size_t>(p)]);
    // Whole columns move, including the finished rows above k, because back substitution still
    // reads those. Rows stay put, so b needs no exchange.
    for (int i = 0; i < n; ++i) std::swap(w.at(i, k), w.at(i, p));
  }
  for (int c = k; c < n; ++c) w.at(k, c) = ComplexMul(r, w.at(k, c));
  b[static_cast<std::size_t>(k)] = ComplexMul(r, b[static_cast<std::size_t>(k)]);
  for (int i = k + 1; i < n; ++i) {
    // Column k below the pivot is not overwritten with zeros; back substitution reads only columns
    // right of the diagonal.
    const ComplexValue f = w.at(i, k);
    for (int c = k + 1; c < n; ++c) w.at(i, c) = ComplexSub(w.at(i, c), ComplexMul(f, w.at(k, c)));
    b[static_cast<std::size_t>(i)] =
        ComplexSub(b[static_cast<std::size_t>(i)], ComplexMul(f, b[static_cast<std::size_t>(k)]));
  }
  return true;
}

// The minor of m without row 0 and column skip.
ComplexMatrix Minor(const ComplexMatrix& m, int skip) {
  const int size = m.rows - 1;
  if (size <= 0) throw LanguageFault(FaultKind::OutOfRange, "1×1 行列の小行列は作れません");
  ComplexMatrix minor(size, size);
  for (int i = 1; i < m.rows; ++i) {
    // jj falls one behind j after the skipped column: with skip = 1, columns 0 and 2 go to 0 and
    // 1.
    int jj = 0;
    for (int j = 0; j < m.cols; ++j) {
      if (j != skip) minor.at(i - 1, jj++) = m.at(i, j);
    }
  }
  return minor;
}

}  // namespace

bool GaussSolve(int n, ComplexMatrix& w, std::vector<ComplexValue>& b, std::vector<ComplexValue>& x,
                const StopPoll& poll) {
  try {
    std::vector<int> perm(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) perm[static_cast<std::size_t>(i)] = i;
    for (int k = 0; k < n; ++k) {
      if (poll) poll();
      if (!EliminateColumn(n, k, w, b, perm)) return false;
    }
    std::vector<ComplexValue> y(static_cast<std::size_t>(n));
    for (int i = n - 1; i >= 0; --i) {
      ComplexValue sum{};
      for (int c = i + 1; c < n; ++c) {
        sum = ComplexAdd(sum, ComplexMul(w.at(i, c), y[static_cast<std::size_t>(c)]));
      }
      // No division is needed, since each pivot row was scaled to a diagonal of 1.
      y[static_cast<std::size_t>(i)] = ComplexSub(b[static_cast<std::size_t>(i)], sum);
    }
    x.assign(static_cast<std::size_t>(n), ComplexValue{});
    for (int i = 0; i < n; ++i) {
      // perm[i] is the original index of the unknown now in column i: after one swap in a 2×2
      // system perm is {1, 0}, so y[0] goes to x[1].
      x[static_cast<std::size_t>(perm[static_cast<std::size_t>(i)])] =
          y[static_cast<std::size_t>(i)];
    }
    return true;
  } catch (const LanguageFault& fault) {
    if (fault.kind() == FaultKind::Stopped) throw;
    return false;
  }
}

bool InvertBySolves(const ComplexMatrix& a, ComplexMatrix& result, const StopPoll& poll) {
  const int n = a.rows;
  // The copy lets result be the same matrix as a: its rows are overwritten while later solves
  // still read the original.
  const ComplexMatrix saved = a;
  for (int c = 0; c < n; ++c) {
    // Rebuilt for each solve because GaussSolve destroys it. Row c of the inverse times a is unit
    // row c, which transposed is the system solved here.
    ComplexMatrix w(n, n);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) w.at(i, j) = saved.at(j, i);
    }
    std::vector<ComplexValue> b(static_cast<std::size_t>(n));
    b[static_cast<std::size_t>(c)] = ComplexValue{1.0, 0.0};
    std::vector<ComplexValue> x;
    if (!GaussSolve(n, w, b, x, poll)) return false;
    for (int j = 0; j < n; ++j) result.at(c, j) = x[static_cast<std::size_t>(j)];
  }
  return true;
}

ComplexValue CofactorDeterminant(const ComplexMatrix& m) {
  if (m.rows == 2) {
    return ComplexSub(ComplexMul(m.at(0, 0), m.at(1, 1)), ComplexMul(m.at(1, 0), m.at(0, 1)));
  }
  ComplexValue sum{};
  for (int c = 0; c < m.cols; ++c) {
    const ComplexValue term = ComplexMul(m.at(0, c), CofactorDeterminant(Minor(m, c)));
    // Signs alternate from plus at column 0, so order 3 gives term 0 − term 1 + term 2.
    sum = (c % 2 == 0) ? ComplexAdd(sum, term) : ComplexSub(sum, term);
  }
  return sum;
}

std::vector<ComplexValue> MultiplyMatrixVector(const ComplexMatrix& a,
                                               const std::vector<ComplexValue>& b) {
  std::vector<ComplexValue> c(static_cast<std::size_t>(a.rows));
  for (int i = 0; i < a.rows; ++i) {
    ComplexValue sum{};
    for (int k = 0; k < a.cols; ++k) {
      sum = ComplexAdd(sum, ComplexMul(a.at(i, k), b[static_cast<std::size_t>(k)]));
    }
    c[static_cast<std::size_t>(i)] = sum;
  }
  return c;
}

ComplexMatrix MultiplyMatrices(const ComplexMatrix& a, const ComplexMatrix& b,
                               const StopPoll& poll) {
  ComplexMatrix c(a.rows, b.cols);
  for (int i = 0; i < a.rows; ++i) {
    if (poll) poll();
    for (int j = 0; j < b.cols; ++j) {
      ComplexValue sum{};
      for (int k = 0; k < a.cols; ++k) sum = ComplexAdd(sum, ComplexMul(a.at(i, k), b.at(k, j)));
      c.at(i, j) = sum;
    }
  }
  return c;
}

// Needs at least as many columns as rows, since the row count alone bounds the diagonal index.
ComplexValue Trace(const ComplexMatrix& a) {
  ComplexValue sum{};
  for (int i = 0; i < a.rows; ++i) sum = ComplexAdd(sum, a.at(i, i));
  return sum;
}

// Without conjugation the squares can cancel: entries 1 and i sum to 0.
ComplexValue SumOfSquares(const ComplexMatrix& a) {
  ComplexValue sum{};
  for (int i = 0; i < a.rows; ++i) {
    for (int j = 0; j < a.cols; ++j) sum = ComplexAdd(sum, ComplexMul(a.at(i, j), a.at(i, j)));
  }
  return sum;
}

}  // namespace bromwich
