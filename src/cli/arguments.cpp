/*
 * Sorts a command's arguments into flags, valued options and positionals by the sets of its
 * OptionSpec, and reads the values on demand. ParseArguments checks names, repeats and the number
 * of positionals but keeps values as text; their form is checked when a typed reader asks for
 * them. Those readers return the fallback for an absent option and throw UsageError for a
 * malformed value.
 */
#include "cli/arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace bromwich::cli {

std::optional<double> FiniteNumber(const std::string& text) {
  char* end = nullptr;
  const double x = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so the end must be the text's end: "1.5x"
  // is refused. An empty text passes that comparison and needs its own test.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

bool ParsedArguments::Has(const std::string& option) const {
  return flags_.count(option) > 0 || values_.count(option) > 0;
}

std::optional<std::string> ParsedArguments::Value(const std::string& option) const {
  auto it = values_.find(option);
  if (it == values_.end() || it->second.empty()) return std::nullopt;
  // For a repeated option this is the last value given; Values returns them in the order given.
  return it->second.back();
}

std::vector<std::string> ParsedArguments::Values(const std::string& option) const {
  auto it = values_.find(option);
  return it == values_.end() ? std::vector<std::string>{} : it->second;
}

int ParsedArguments::IntValue(const std::string& option, int fallback) const {
  auto v = Value(option);
  if (!v) return fallback;
  // strtol sets errno on overflow but does not clear it, so an older error would make a good
  // number look bad.
  errno = 0;
  char* end = nullptr;
  long n = std::strtol(v->c_str(), &end, 10);
  // An empty value also ends at '\0', hence its own test. The range test is needed where long is
  // wider than int: 3000000000 then sets no errno. The lowest number taken is -2147483647.
  if (v->empty() || *end != '\0' || errno != 0 || n < -2147483647L || n > 2147483647L) {
    throw UsageError(option + " needs a whole number, not '" + *v + "'");
  }
  return static_cast<int>(n);
}

double ParsedArguments::DoubleValue(const std::string& option, double fallback) const {
  const auto v = Value(option);
  if (!v) return fallback;
  const auto x = FiniteNumber(*v);
  if (!x) throw UsageError(option + " needs a finite number, not '" + *v + "'");
  return *x;
}

ComplexValue ParsedArguments::ComplexOptionValue(const std::string& option,
                                                 ComplexValue fallback) const {
  const auto v = Value(option);
  if (!v) return fallback;
  // Splits at the first comma: "1,2" gives 1 and 2, while "1,2,3" leaves "2,3" for the second
  // number and is refused, as is a text without a comma.
  const std::size_t comma = v->find(',');
  const auto re = comma == std::string::npos ? std::nullopt : FiniteNumber(v->substr(0, comma));
  const auto im = comma == std::string::npos ? std::nullopt : FiniteNumber(v->substr(comma + 1));
  if (!re || !im) throw UsageError(option + " needs RE,IM (two finite numbers), not '" + *v + "'");
  return ComplexValue{*re, *im};
}

ParsedArguments ParseArguments(const std::vector<std::string>& args, const OptionSpec& spec) {
  ParsedArguments parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "-2^2" or "-1" is an argument, not an option: options are "--name" or "-letter".
    const bool looksLikeOption =
        a.size() >= 2 && a[0] == '-' &&
        (a[1] == '-' || (a[1] >= 'a' && a[1] <= 'z') || (a[1] >= 'A' && a[1] <= 'Z'));
    if (optionsEnded || !looksLikeOption) {
      parsed.positionals_.push_back(a);
      // With positionalEndsOptions set, the first positional makes the remaining arguments
      // positionals, even those that look like options.
      optionsEnded = optionsEnded || spec.positionalEndsOptions;
      continue;
    }
    // Reached only while options are still open, so a second "--" is kept as a positional.
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = a;
    std::optional<std::string> inlineValue;
    // Only names with two dashes are split, at the first "=": "--a=b=c" gives the name "--a" and
    // the value "b=c".
    if (auto eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) == 0) {
      name = a.substr(0, eq);
      inlineValue = a.substr(eq + 1);
    }
    if (spec.flags.count(name)) {
      if (inlineValue) throw UsageError(name + " takes no value");
      parsed.flags_.insert(name);
    } else if (spec.valued.count(name)) {
      std::string value;
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like, so a value may begin with a dash; ++i
        // keeps it from being read again.
        value = args[++i];
      } else {
        throw UsageError(name + " needs a value");
      }
      // The lookup creates an empty list for a first use, so a list with content means the option
      // came before.
      auto& list = parsed.values_[name];
      if (!list.empty() && !spec.repeated.count(name)) throw UsageError(name + " given twice");
      list.push_back(value);
    } else {
      throw UsageError("unknown option " + name);
    }
  }
  const int n = static_cast<int>(parsed.positionals_.size());
  if (n < spec.minPositionals) throw UsageError("missing argument");
  if (spec.maxPositionals >= 0 && n > spec.maxPositionals) {
    // Names the first one too many: with a maximum of 1 and "a b c", index 1 is "b".
    throw UsageError("unexpected argument '" +
                     parsed.positionals_[static_cast<std::size_t>(spec.maxPositionals)] + "'");
  }
  return parsed;
}

}  // namespace bromwich::cli
