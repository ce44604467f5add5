/*
 * Checks the Gauss solver, the inversion built on solves, determinants, products and matrix
 * invariants on small systems with known answers. Solver and inversion report a singular or
 * overflowing system by returning false, while a fault raised by the stop poll must leave them as
 * an exception. The solver tests hand over a working copy of the matrix and build right-hand sides
 * from a chosen solution, so the expected values follow from the input.
 */
#include "language/text/matrix_numerics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "language/text/fault.h"

namespace bromwich {
namespace {

// The first row fixes the column count, so there must be at least one row, and no later row may be
// longer than the first.
ComplexMatrix FromRows(std::initializer_list<std::initializer_list<ComplexValue>> rows) {
  ComplexMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
  int i = 0;
  for (const auto& row : rows) {
    int j = 0;
    for (const ComplexValue& v : row) m.at(i, j++) = v;
    ++i;
  }
  return m;
}

// The 4×4 complex system of the matrix sample program.
ComplexMatrix SampleMatrix() {
  return FromRows({{{1, 0}, {1, 0}, {1, 0}, {1, 0}},
                   {{1, 3}, {2, -3}, {1, 2}, {5, 8}},
                   {{0, -2}, {2, -3}, {2, 3}, {0, 1}},
                   {{2, -3}, {1, 0}, {0, 1}, {1, 1}}});
}

// The components all differ, so a solution returned in the wrong order is noticed. None is zero,
// because the test below divides by each of them.
const std::vector<ComplexValue> kSolution = {
    {24487, 4864}, {8922, 18321}, {-2875, 28272}, {-8821, -8031}};

void ExpectNear(ComplexValue actual, ComplexValue expected, double tolerance) {
  EXPECT_NEAR(actual.re, expected.re, tolerance);
  EXPECT_NEAR(actual.im, expected.im, tolerance);
}

TEST(GaussSolve, RecoversTheSampleSolution) {
  const ComplexMatrix a = SampleMatrix();
  std::vector<ComplexValue> b = MultiplyMatrixVector(a, kSolution);
  ComplexMatrix w = a;
  std::vector<ComplexValue> x;
  ASSERT_TRUE(GaussSolve(4, w, b, x));
  for (std::size_t i = 0; i < 4; ++i) {
    // Dividing by the expected component makes the check relative: 1e-12 is then the allowed error
    // per unit, although the components run into the tens of thousands.
    const ComplexValue ratio = ComplexDiv(x[i], kSolution[i]);
    ExpectNear(ratio, {1, 0}, 1e-12);
  }
}

TEST(GaussSolve, ColumnInterchangeRestoresComponentOrder) {
  // Row 0 has its largest modulus in column 1, so the columns are exchanged.
  ComplexMatrix w = FromRows({{{1, 0}, {4, 0}}, {{2, 0}, {1, 0}}});
  // The right side comes from 1·1 + 4·2 = 9 and 2·1 + 1·2 = 4. If the exchange were not undone,
  // the result would be (2, 1).
  std::vector<ComplexValue> b = {{9, 0}, {4, 0}};  // x = (1, 2)
  std::vector<ComplexValue> x;
  ASSERT_TRUE(GaussSolve(2, w, b, x));
  ExpectNear(x[0], {1, 0}, 1e-14);
  ExpectNear(x[1], {2, 0}, 1e-14);
}

// The failure is met at different steps: a zero row 0 offers no pivot at the start, while
// dependent rows cancel only after an elimination, where 4 − 2·2 leaves 0.
TEST(GaussSolve, SingularMatricesFail) {
  const ComplexMatrix cases[] = {
      FromRows({{{0, 0}, {0, 0}}, {{1, 0}, {2, 0}}}),  // zero row 0
      FromRows({{{1, 0}, {2, 0}}, {{2, 0}, {4, 0}}}),  // dependent rows
      FromRows({{{1, 0}, {0, 0}, {0, 0}},
                {{0, 0}, {0, 0}, {0, 0}},  // zero row 1
                {{0, 0}, {0, 0}, {1, 0}}}),
  };
  for (const ComplexMatrix& a : cases) {
    ComplexMatrix w = a;
    std::vector<ComplexValue> b(static_cast<std::size_t>(a.rows), ComplexValue{1, 0});
    std::vector<ComplexValue> x;
    EXPECT_FALSE(GaussSolve(a.rows, w, b, x));
  }
}

// The matrix is regular, but the first component would be 1e300 / 1e-300 = 1e600. The arithmetic
// fault must come back as false.
TEST(GaussSolve, OverflowIsAFailureNotAnException) {
  ComplexMatrix w = FromRows({{{1e-300, 0}, {0, 0}}, {{0, 0}, {1, 0}}});
  std::vector<ComplexValue> b = {{1e300, 0}, {1, 0}};
  std::vector<ComplexValue> x;
  EXPECT_FALSE(GaussSolve(2, w, b, x));
}

TEST(InvertBySolves, ProductWithTheInverseIsTheUnitMatrix) {
  const ComplexMatrix a = SampleMatrix();
  ComplexMatrix inverse(4, 4);
  ASSERT_TRUE(InvertBySolves(a, inverse));
  const ComplexMatrix product = MultiplyMatrices(a, inverse);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) ExpectNear(product.at(i, j), {i == j ? 1.0 : 0.0, 0}, 1e-12);
  }
}

// The determinant is −2, which gives the rows (−2, 1) and (1.5, −0.5). The unequal off-diagonal
// entries reveal a transposed result, which a symmetric matrix would hide.
TEST(InvertBySolves, NonSymmetricRealInverse) {
  const ComplexMatrix a = FromRows({{{1, 0}, {2, 0}}, {{3, 0}, {4, 0}}});
  ComplexMatrix inverse(2, 2);
  ASSERT_TRUE(InvertBySolves(a, inverse));
  ExpectNear(inverse.at(0, 0), {-2, 0}, 1e-14);
  ExpectNear(inverse.at(0, 1), {1, 0}, 1e-14);
  ExpectNear(inverse.at(1, 0), {1.5, 0}, 1e-14);
  ExpectNear(inverse.at(1, 1), {-0.5, 0}, 1e-14);
}

TEST(InvertBySolves, SingularFailsWithNoRowSolved) {
  const ComplexMatrix a = FromRows({{{1, 0}, {2, 0}}, {{2, 0}, {4, 0}}});
  ComplexMatrix inverse(2, 2);
  EXPECT_FALSE(InvertBySolves(a, inverse));
  // After a failure no partial result may be left in the output matrix.
  for (const ComplexValue& v : inverse.values) EXPECT_EQ(v, (ComplexValue{0, 0}));
}

TEST(CofactorDeterminant, SmallMatrices) {
  EXPECT_EQ(CofactorDeterminant(FromRows({{{1, 0}, {2, 0}}, {{3, 0}, {4, 0}}})),
            (ComplexValue{-2, 0}));
  const ComplexMatrix m3 =
      FromRows({{{2, 0}, {0, 0}, {1, 0}}, {{1, 0}, {3, 0}, {2, 0}}, {{1, 0}, {1, 0}, {1, 0}}});
  // 2·(3−2) − 0·(1−2) + 1·(1−3) = 0
  EXPECT_EQ(CofactorDeterminant(m3), (ComplexValue{0, 0}));
  const ComplexMatrix m3b =
      FromRows({{{1, 1}, {2, 0}, {0, 0}}, {{0, 0}, {1, 0}, {3, 0}}, {{4, 0}, {0, 0}, {1, 0}}});
  // (1+j)·1 − 2·(0−12) + 0 = 25 + 1j
  ExpectNear(CofactorDeterminant(m3b), {25, 1}, 1e-12);
}

// A single element is refused rather than returned as its own determinant, so a caller has to deal
// with that size itself.
TEST(CofactorDeterminant, OneByOneIsAFault) {
  ComplexMatrix m(1, 1);
  m.at(0, 0) = {5, 0};
  EXPECT_THROW(CofactorDeterminant(m), LanguageFault);
}

// The squares add up to 1 + 4 + 9 + 16 = 30.
TEST(MatrixInvariants, TraceAndPlainSumOfSquares) {
  const ComplexMatrix a = FromRows({{{1, 0}, {2, 0}}, {{3, 0}, {4, 0}}});
  EXPECT_EQ(Trace(a), (ComplexValue{5, 0}));
  EXPECT_EQ(SumOfSquares(a), (ComplexValue{30, 0}));
  // No conjugation: (1j)² = −1.
  EXPECT_EQ(SumOfSquares(FromRows({{{0, 1}}})), (ComplexValue{-1, 0}));
}

}  // namespace
}  // namespace bromwich

namespace bromwich {
namespace {

// The long loops ask the stop poll once per step; a Stopped fault from it passes through, where
// an arithmetic fault would be a plain failure.
TEST(MatrixStopPoll, IsAskedPerStepAndAStopPassesThrough) {
  // The inversion makes 5 solves of 5 steps, so 25 polls are expected; the product polls 5 times,
  // once per row of the result and not per element.
  const int n = 5;
  ComplexMatrix a(n, n);
  for (int i = 0; i < n; ++i) a.at(i, i) = ComplexValue{2, 0};
  int polls = 0;
  const StopPoll count = [&polls] { ++polls; };
  ComplexMatrix inverse(n, n);
  ASSERT_TRUE(InvertBySolves(a, inverse, count));
  EXPECT_EQ(polls, n * n);  // n solves of n elimination steps
  polls = 0;
  MultiplyMatrices(a, inverse, count);
  EXPECT_EQ(polls, n);

  // The inversion turns arithmetic faults into false, so this checks that it tells the kinds
  // apart: a swallowed stop would look like a singular matrix and the program would run on.
  const StopPoll stop = [] { throw LanguageFault(FaultKind::Stopped, "stop"); };
  EXPECT_THROW(InvertBySolves(a, inverse, stop), LanguageFault);
  EXPECT_THROW(MultiplyMatrices(a, a, stop), LanguageFault);
  ComplexMatrix w = a;
  std::vector<ComplexValue> b(n), x;
  EXPECT_THROW(GaussSolve(n, w, b, x, stop), LanguageFault);
}

}  // namespace
}  // namespace bromwich
