#pragma once
// A small command-line parser: flags, valued options (possibly repeated) and positionals.
// Usage errors are thrown as UsageError and become exit status 2.

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "language/text/complex_value.h"

namespace bromwich::cli {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OptionSpec {
  std::set<std::string> flags;     // "--full-precision"
  std::set<std::string> valued;    // "--N" (value in the next argument or after "=")
  std::set<std::string> repeated;  // subset of valued that may appear more than once
  int minPositionals = 0;
  int maxPositionals = 0;  // -1: unbounded
  // The first positional ends the options: it and all after it are positionals (a command that
  // runs another command with that command's own options).
  bool positionalEndsOptions = false;
};

class ParsedArguments {
 public:
  bool Has(const std::string& option) const;
  std::optional<std::string> Value(const std::string& option) const;
  std::vector<std::string> Values(const std::string& option) const;
  const std::vector<std::string>& Positionals() const { return positionals_; }

  // Typed readers that throw UsageError with the option's name on a malformed value. Real and
  // complex values are read by one number reader, which also refuses values that are not
  // finite (nan, inf, 1e999); a complex value is written RE,IM.
  int IntValue(const std::string& option, int fallback) const;
  double DoubleValue(const std::string& option, double fallback) const;
  ComplexValue ComplexOptionValue(const std::string& option, ComplexValue fallback) const;

  friend ParsedArguments ParseArguments(const std::vector<std::string>& args,
                                        const OptionSpec& spec);

 private:
  std::set<std::string> flags_;
  std::map<std::string, std::vector<std::string>> values_;
  std::vector<std::string> positionals_;
};

// The one reader of option numbers: the whole text is a finite decimal number.
std::optional<double> FiniteNumber(const std::string& text);

// "--" ends the options; a lone "-" is a positional.
ParsedArguments ParseArguments(const std::vector<std::string>& args, const OptionSpec& spec);

}  // namespace bromwich::cli
