#pragma once
// Compiled conditions by their text, for one interpreter context. A condition read at run time
// (a group's inside read as a condition, the argument of Boolean(), a condition given as text)
// is compiled once: a group is read both as arithmetic and as a condition, so the Boolean()
// conditions inside it would otherwise be compiled anew at every level of nesting, doubling the
// work and the memory with each level.

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>

#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;
class CompiledCondition;
using CompiledConditionPtr = std::shared_ptr<const CompiledCondition>;

class ConditionCache {
 public:
  // The compiled form of the text, compiled at its first use. A full cache is emptied first;
  // what is in use stays alive with its holders.
  CompiledConditionPtr Get(InterpreterContext& context, TextView text);
  std::size_t Size() const { return conditions_.size(); }

  static constexpr std::size_t kCapacity = 4096;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(TextView text) const { return std::hash<TextView>{}(text); }
  };
  std::unordered_map<Text, CompiledConditionPtr, Hash, std::equal_to<>> conditions_;
};

}  // namespace bromwich
