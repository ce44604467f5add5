#pragma once
// The project's run-time fault: raised by arithmetic, conversions and accesses, caught by the
// nearest guard exactly where the language says a fault is caught. It never escapes a public
// entry point of the library.

#include <stdexcept>
#include <string>

namespace bromwich {

enum class FaultKind {
  Overflow,         // floating-point overflow or a result that is not finite
  DivisionByZero,   // c² + d² = 0
  InvalidArgument,  // logarithm of a non-positive real, a power the platform cannot compute
  OutOfRange,       // an index or subscript outside its range
  Overflow16,       // a 16-bit count, index or subscript overflow
  NestingTooDeep,   // a bound on nesting of parentheses, calls or recursion was reached
  Stopped,          // the user asked the running work to stop
  Other,
};

class LanguageFault : public std::runtime_error {
 public:
  LanguageFault(FaultKind kind, const std::string& description)
      : std::runtime_error(description), kind_(kind) {}
  FaultKind kind() const { return kind_; }

 private:
  FaultKind kind_;
};

// Runs `work` (answering bool): any fault but a stop request, which goes on, is a failure.
template <typename Work>
[[gnu::always_inline]] inline bool FailOnFault(Work work) {
  try {
    return work();
  } catch (const LanguageFault& fault) {
    if (fault.kind() == FaultKind::Stopped) throw;
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace bromwich
