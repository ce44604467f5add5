// The built-in complex functions. Real arguments (imaginary part exactly 0) take the real paths;
// Sin, Cos and Tan of complex arguments go through the hyperbolic functions of j·z.

#include "language/interpreter/evaluation/builtin_functions.h"

#include <cmath>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/fault.h"
#include "language/text/random_source.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

// The values are row numbers of the function table: CallBuiltinFunction uses the same row to read
// ArgCount and to choose the case in Compute. Inserting or reordering an entry here without the
// table would pair a function with another one's arguments.
enum Row {
  kSin,
  kCos,
  kTan,
  kAtan,
  kAtn,
  kExp,
  kLog,
  kLog10,
  kLog2,
  kSqrt,
  kSqr,
  kQbic,
  kSinh,
  kCosh,
  kTanh,
  kCpx,
  kConj,
  kReal,
  kImage,
  kAbs,
  kArg,
  kInteger,
  kPower,
  kRandom,
  kRandomize,
};

// The evaluation refers to Exp by the header's constant, so a shifted enumeration stops the build
// here.
static_assert(kExp == kExpFunctionRow);

// Turns an infinity or a NaN into an Overflow fault, so that neither passes on as a value.
double Checked(double x) {
  if (!std::isfinite(x)) throw LanguageFault(FaultKind::Overflow, "overflow");
  return x;
}

ComplexValue Real(double x) { return ComplexValue{Checked(x), 0.0}; }

ComplexValue Scale(double factor, ComplexValue z) {
  return ComplexValue{Checked(factor * z.re), Checked(factor * z.im)};
}

ComplexValue Negate(ComplexValue z) { return ComplexValue{-z.re, -z.im}; }

ComplexValue Sinh(ComplexValue z) {
  // Each exponential is checked before the halving, so 710 already faults: e^710 is beyond the
  // range of a double.
  if (z.im == 0.0) return Real((Checked(std::exp(z.re)) - Checked(std::exp(-z.re))) / 2.0);
  return Scale(0.5, ComplexSub(ComplexExp(z), ComplexExp(Negate(z))));
}

ComplexValue Cosh(ComplexValue z) {
  if (z.im == 0.0) return Real((Checked(std::exp(-z.re)) + Checked(std::exp(z.re))) * 0.5);
  return Scale(0.5, ComplexAdd(ComplexExp(z), ComplexExp(Negate(z))));
}

ComplexValue Tanh(ComplexValue z) {
  if (z.im == 0.0) {
    // Dividing through by e^x leaves a single exponential. At 1000 it is 0 and the result is 1,
    // where the quotient of Sinh and Cosh would overflow.
    const double e = Checked(std::exp(-2.0 * z.re));
    return Real((1.0 - e) / (1.0 + e));
  }
  return ComplexDiv(Sinh(z), Cosh(z));
}

// j·z = −b + aj.
ComplexValue TimesJ(ComplexValue z) { return ComplexValue{-z.im, z.re}; }

ComplexValue Sin(ComplexValue z) {
  if (z.im == 0.0) return Real(std::sin(z.re));
  // sin z = −j·sinh(j·z): with s = a + bj the product −j·s is b − aj, hence the swapped parts and
  // the sign.
  const ComplexValue s = Sinh(TimesJ(z));
  return ComplexValue{s.im, -s.re};
}

ComplexValue Cos(ComplexValue z) {
  if (z.im == 0.0) return Real(std::cos(z.re));
  return Cosh(TimesJ(z));
}

ComplexValue Tan(ComplexValue z) {
  if (z.im == 0.0) return Real(std::tan(z.re));
  return ComplexDiv(Sin(z), Cos(z));
}

ComplexValue Sqrt(ComplexValue z) {
  if (z.im == 0.0) {
    // A negative real gives a purely imaginary root: −4 becomes 0 + 2j.
    return z.re >= 0.0 ? Real(std::sqrt(z.re)) : ComplexValue{0.0, Checked(std::sqrt(-z.re))};
  }
  return ComplexPow(z, ComplexValue{0.5, 0.0});
}

ComplexValue Qbic(ComplexValue z) {
  if (z.im == 0.0) {
    if (z.re == 0.0) return ComplexValue{};
    if (z.re > 0.0) return Real(std::pow(z.re, 1.0 / 3.0));
    // std::pow of a negative base with a fractional exponent is NaN, so the sign is taken out
    // first: −8 gives the real root −2.
    return Real(-std::pow(-z.re, 1.0 / 3.0));
  }
  return ComplexPow(z, ComplexValue{1.0 / 3.0, 0.0});
}

ComplexValue Integer(ComplexValue z) {
  const double r = std::nearbyint(Checked(z.re));  // halves to the even neighbour
  // The range of a 32-bit signed integer is tested after rounding: 2147483647.4 passes as
  // 2147483647, 2147483647.5 rounds up and faults. The imaginary part is dropped.
  if (r < -2147483648.0 || r > 2147483647.0) {
    throw LanguageFault(FaultKind::Overflow, "Integer out of range");
  }
  return ComplexValue{r, 0.0};
}

// The span must hold as many values as the row reads, which is not checked here: two for Cpx and
// Power, none for Random and Randomize, one for the others.
ComplexValue Compute(int row, std::span<const ComplexValue> a) {
  switch (row) {
    case kSin:
      return Sin(a[0]);
    case kCos:
      return Cos(a[0]);
    case kTan:
      return Tan(a[0]);
    case kAtan:
    case kAtn:
      if (a[0].im != 0.0)
        throw LanguageFault(FaultKind::InvalidArgument, "Atan of a complex value");
      return Real(std::atan(a[0].re));
    case kExp:
      return ComplexExp(a[0]);
    case kLog:
      return ComplexLog(a[0]);
    case kLog10:
      return Scale(1.0 / std::log(10.0), ComplexLog(a[0]));
    case kLog2:
      return Scale(1.0 / std::log(2.0), ComplexLog(a[0]));
    case kSqrt:
    case kSqr:
      return Sqrt(a[0]);
    case kQbic:
      return Qbic(a[0]);
    case kSinh:
      return Sinh(a[0]);
    case kCosh:
      return Cosh(a[0]);
    case kTanh:
      return Tanh(a[0]);
    case kCpx:
      // Only the real parts of the two arguments are used.
      return ComplexValue{a[0].re, a[1].re};
    case kConj:
      return ComplexValue{a[0].re, -a[0].im};
    case kReal:
      return ComplexValue{a[0].re, 0.0};
    case kImage:
      return ComplexValue{a[0].im, 0.0};
    case kAbs:
      return Real(ComplexAbs(a[0]));
    case kArg:
      return Real(ComplexArg(a[0]));
    case kInteger:
      return Integer(a[0]);
    case kPower:
      return ComplexPow(a[0], a[1]);
    case kRandom:
      return ComplexValue{NextRandom(), 0.0};
    case kRandomize:
      // Reseeding comes first, so the number returned is already drawn from the new sequence.
      ReseedRandomFromClock();
      return ComplexValue{NextRandom(), 0.0};
    default:
      throw LanguageFault(FaultKind::Other, "no such function");
  }
}

}  // namespace

bool SplitBuiltinArguments(TextView text, int count, std::vector<Text>& parts, bool& complete) {
  parts.clear();
  complete = true;
  Text inside(text);
  if (!StripParentheses(inside)) return false;
  std::size_t start = 0;  // 0-based start of the current argument
  for (int k = 0; k < count; ++k) {
    if (k == count - 1) {
      // The last argument takes the whole remainder, further commas included.
      parts.emplace_back(TextView(inside).substr(std::min(start, inside.size())));
      break;
    }
    // Plain search for the next comma from the argument's second character on.
    const int comma = FindText(static_cast<int>(start) + 2, inside, U",");
    if (comma == 0) {
      complete = false;
      break;
    }
    // FindText counts from 1 and `start` from 0. For "(a, b)" the comma of "a, b" is at 2, so `at`
    // is 1, the part is "a" and the next start is 2; the last part keeps its leading blank.
    const auto at = static_cast<std::size_t>(comma - 1);
    parts.emplace_back(TextView(inside).substr(start, at - start));
    start = at + 1;
  }
  return true;
}

bool ReadArguments(ClsCode& page, TextView text, int count, std::vector<ComplexValue>& values) {
  std::vector<Text> parts;
  bool complete = true;
  if (!SplitBuiltinArguments(text, count, parts, complete)) return false;
  values.clear();
  for (const Text& argument : parts) {
    ComplexValue value;
    // Arguments are evaluated from left to right, and the first failure leaves the later ones
    // unevaluated.
    if (!page.EvaluateSum(argument, value)) return false;
    values.push_back(value);
  }
  return complete;
}

bool ComputeBuiltinFunction(int row, std::span<const ComplexValue> arguments,
                            ComplexValue& result) {
  try {
    result = Compute(row, arguments);
    return true;
  } catch (const LanguageFault& fault) {
    // A stop request has to end the run, so it must not be turned into an ordinary failed call.
    if (fault.kind() == FaultKind::Stopped) throw;
    return false;
  }
}

bool CallBuiltinFunction(ClsCode& page, int row, TextView argumentText, ComplexValue& result) {
  InterpreterContext& context = page.Context();
  const ReservedWordTable& tables = ReservedWords(context);
  // Must precede the arithmetic path: the argument here is a condition, which ReadArguments would
  // evaluate as a sum. Truth becomes 1 or 0.
  if (row >= tables.BooleanIndex) {
    bool truth = false;
    if (!page.EvaluateCondition(argumentText, truth)) return false;
    result = ComplexValue{truth ? 1.0 : 0.0, 0.0};
    return true;
  }
  // Rows outside the table fail before ArgCount is read from it.
  if (row < 0 || static_cast<std::size_t>(row) >= tables.Functions.size()) return false;
  std::vector<ComplexValue> arguments;
  if (!ReadArguments(page, argumentText, tables.Functions[static_cast<std::size_t>(row)].ArgCount,
                     arguments)) {
    return false;
  }
  // The arguments were evaluated outside this call's try block, so only faults of the function
  // itself become a plain false.
  return ComputeBuiltinFunction(row, arguments, result);
}

}  // namespace bromwich
