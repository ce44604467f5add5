/*
 * Evaluates a term such as "Gauss(A,B)" by looking up its named arrays, copying their elements
 * into local matrices and running the numerics on those copies. CallMatrixFunction parses the
 * term, turns each name into a MatrixArgument and picks the worker for the row. Each worker checks
 * types and shapes first, then reads its operands. The array workers size the page's result buffer
 * after the reads and before the calculation, so a refused shape leaves the previous result in
 * place, while a failed solve does not. The invariants bypass the buffer and write their scalar
 * through value.
 */
#include "language/interpreter/evaluation/matrix_functions.h"

#include <optional>
#include <vector>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/execution/stop_request.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/memory/memory_record.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/matrix_numerics.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

// The order must match the rows of the MatrixFunctions table, because CallMatrixFunction compares
// the table row directly with these values.
enum MatrixRow { kGauss, kMatxVec, kMatxMat, kMatI1, kMatJ2, kMatI3, kInvMat };

// An argument: a variable of the page, a parameter bound to a whole memory, or a global.
struct MatrixArgument {
  // Borrowed: the page that holds the memory, which need not be the page evaluating the term.
  const ClsCode* Owner = nullptr;
  std::int16_t Memory = 0;
  MemoryType Type = MemoryType::Scalar;
  // NI and NJ are the highest indices, not counts: a 3×3 matrix has NI = NJ = 2, hence the + 1
  // wherever a size is needed.
  std::int16_t NI = 0;
  std::int16_t NJ = 0;
};

// Resolves a trimmed name to the memory behind it. Plain values and single elements are refused
// because they have no array shape to work on.
std::optional<MatrixArgument> FindArgument(const ClsCode& page, const Text& name) {
  const VariableSearchResult found = page.AzIsVariableSearch(Trim(name));
  switch (found.Kind) {
    case VariableKind::None:
    case VariableKind::Value:
    case VariableKind::Element:
      return std::nullopt;
    case VariableKind::Memory:
    case VariableKind::Whole:
    case VariableKind::Global:
    case VariableKind::MainMemory:
      break;
  }
  if (!found.Owner) return std::nullopt;
  return MatrixArgument{found.Owner, found.MemoryIndex, found.Type, found.NI, found.NJ};
}

// A result must fit a variable: at most as many elements as a memory can hold.
bool FitsAMemory(int rows, int columns) {
  // One factor is widened before the multiplication, so the product is not formed in int.
  return static_cast<long>(rows) * columns <= kMaxMemoryElements;
}

// Reads by subscripts. The position passed is −1 here, whereas a read by position, as in
// BindArgument, passes the position with zero subscripts.
bool ReadElement(const MatrixArgument& a, int i, int j, ComplexValue& value) {
  std::int16_t position = -1;
  return a.Owner->AVariableValueDirectGet(a.Memory, static_cast<std::int16_t>(i),
                                          static_cast<std::int16_t>(j), position, value);
}

// Copies the whole memory, so the numerics may overwrite m without touching the variable. The
// first element that cannot be read ends the copy and leaves m partly filled.
bool ReadMatrix(const MatrixArgument& a, ComplexMatrix& m) {
  m = ComplexMatrix(a.NI + 1, a.NJ + 1);
  for (int i = 0; i <= a.NI; ++i) {
    for (int j = 0; j <= a.NJ; ++j) {
      if (!ReadElement(a, i, j, m.at(i, j))) return false;
    }
  }
  return true;
}

// Reads the first n elements; the caller has to make sure that the vector has that many.
bool ReadVector(const MatrixArgument& a, int n, std::vector<ComplexValue>& v) {
  v.assign(static_cast<std::size_t>(n), ComplexValue{});
  for (int i = 0; i < n; ++i) {
    if (!ReadElement(a, i, 0, v[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

// Solves a·x = b for a square a. The vector b may be longer than the order: with a 3×3 (NI = 2)
// and b.NI = 4, elements 0 to 2 are used and the other two ignored. If the solve fails, the buffer
// holds n zeros.
bool Gauss(MatrixResultBuffer& buffer, const MatrixArgument& a, const MatrixArgument& b,
           const StopPoll& poll) {
  if (a.Type != MemoryType::Matrix || a.NI != a.NJ || b.Type != MemoryType::Vector || b.NI < a.NI)
    return false;
  const int n = a.NI + 1;
  ComplexMatrix w;
  std::vector<ComplexValue> rhs;
  if (!ReadMatrix(a, w) || !ReadVector(b, n, rhs)) return false;
  buffer.SizeVector(n);
  std::vector<ComplexValue> x;
  if (!GaussSolve(n, w, rhs, x, poll)) return false;
  for (int i = 0; i < n; ++i) buffer.At(i) = x[static_cast<std::size_t>(i)];
  return true;
}

// The inner sizes must agree exactly, unlike in Gauss: a 2×3 matrix (NJ = 2) needs a vector with
// NI = 2 and gives two elements.
bool MatxVec(MatrixResultBuffer& buffer, const MatrixArgument& a, const MatrixArgument& b) {
  if (a.Type != MemoryType::Matrix || b.Type != MemoryType::Vector || a.NJ != b.NI) return false;
  ComplexMatrix m;
  std::vector<ComplexValue> v;
  if (!ReadMatrix(a, m) || !ReadVector(b, b.NI + 1, v)) return false;
  buffer.SizeVector(m.rows);
  const std::vector<ComplexValue> c = MultiplyMatrixVector(m, v);
  for (int i = 0; i < m.rows; ++i) buffer.At(i) = c[static_cast<std::size_t>(i)];
  return true;
}

// The size of the result is checked separately, because a product can be far larger than its
// operands: N×1 times 1×N has N² elements.
bool MatxMat(MatrixResultBuffer& buffer, const MatrixArgument& a, const MatrixArgument& b,
             const StopPoll& poll) {
  if (a.Type != MemoryType::Matrix || b.Type != MemoryType::Matrix || a.NJ != b.NI ||
      !FitsAMemory(a.NI + 1, b.NJ + 1)) {
    return false;
  }
  ComplexMatrix ma, mb;
  if (!ReadMatrix(a, ma) || !ReadMatrix(b, mb)) return false;
  buffer.SizeMatrix(ma.rows, mb.cols);
  const ComplexMatrix c = MultiplyMatrices(ma, mb, poll);
  for (int i = 0; i < c.rows; ++i) {
    for (int j = 0; j < c.cols; ++j) buffer.At(i, j) = c.at(i, j);
  }
  return true;
}

// Requires equal index ranges and does not test the type. The contents of inverse are copied out
// even when the solves fail, so the buffer is meaningful only after a true result.
bool InvMat(MatrixResultBuffer& buffer, const MatrixArgument& a, const StopPoll& poll) {
  if (a.NI != a.NJ) return false;
  ComplexMatrix m;
  if (!ReadMatrix(a, m)) return false;
  const int n = m.rows;
  buffer.SizeMatrix(n, n);
  ComplexMatrix inverse(n, n);
  const bool ok = InvertBySolves(m, inverse, poll);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) buffer.At(i, j) = inverse.at(i, j);
  }
  return ok;
}

bool Invariant(int row, const MatrixArgument& a, ComplexValue& value) {
  if (a.NI != a.NJ) return false;
  // The order limit applies to the determinant alone and is tested before the elements are read.
  if (row == kMatI3 && a.NI + 1 > kMaxDeterminantOrder) return false;
  ComplexMatrix m;
  if (!ReadMatrix(a, m)) return false;
  value = row == kMatI1 ? Trace(m) : row == kMatJ2 ? SumOfSquares(m) : CofactorDeterminant(m);
  return true;
}

}  // namespace

// The value is set to −1 before any check, so it is −1 after an array function and also after an
// early failure; callers must go by the returned bool.
bool CallMatrixFunction(ClsCode& page, int row, TextView term, ComplexValue& value) {
  value = ComplexValue{-1.0, 0.0};
  const auto& table = ReservedWords(page.Context()).MatrixFunctions;
  if (row < 0 || row >= static_cast<int>(table.size())) return false;
  Text rest(term);
  Text name;
  std::vector<Text> names;
  if (!ParseNameArgs(rest, false, name, names)) return false;
  // The workers below index args[0] and args[1] without a check, so the table's ArgCount must
  // agree with what each row uses.
  if (static_cast<int>(names.size()) != table[static_cast<std::size_t>(row)].ArgCount) return false;
  std::vector<MatrixArgument> args;
  for (const Text& n : names) {
    const auto a = FindArgument(page, n);
    if (!a) return false;
    args.push_back(*a);
  }
  MatrixResultBuffer& buffer = page.MatrixResult();
  // Stopping works by an exception thrown out of the numerics, not by a return value. The lambda
  // refers to page and is used within this call.
  const StopPoll poll = [&page] { ThrowIfStopRequested(page.DisPlayForm()); };
  switch (row) {
    case kGauss:
      return Gauss(buffer, args[0], args[1], poll);
    case kMatxVec:
      return MatxVec(buffer, args[0], args[1]);
    case kMatxMat:
      return MatxMat(buffer, args[0], args[1], poll);
    case kInvMat:
      return InvMat(buffer, args[0], poll);
    default:
      return Invariant(row, args[0], value);
  }
}

}  // namespace bromwich
