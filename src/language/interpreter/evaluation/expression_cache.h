#pragma once
// Compiled expressions by their text, for one interpreter context: each distinct text is compiled
// once (at its first use) and kept until the cache is full.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "language/interpreter/evaluation/compiled_arena.h"
#include "language/interpreter/evaluation/compiled_expression.h"
#include "language/text/text.h"

namespace bromwich {

class InterpreterContext;

// Compiled expressions by their text, for one interpreter context.
class ExpressionCache {
 public:
  // The compiled form of the text, compiled at its first use (an input line too). When the
  // cache is full it is emptied first, but only while no evaluation is in progress (nothing
  // compiled is in use).
  const CompiledExpression& Get(InterpreterContext& context, TextView text) {
    // The text used last: the usual case in a loop or a sample run.
    const Entry* const last = recent_[lastUsed_];
    if (last && SameText(last->text, text)) return *last->compiled;
    return Look(context, text);
  }
  std::size_t Size() const { return size_; }

  static constexpr std::size_t kCapacity = 16384;

 private:
  struct Entry {
    TextView text;  // in arena_
    std::size_t hash = 0;
    std::optional<CompiledExpression> compiled;
  };
  // Get through the recent entries and the index.
  const CompiledExpression& Look(InterpreterContext& context, TextView text);
  // The entry of a text, found by hashing it, or added.
  Entry& Find(InterpreterContext& context, TextView text);
  Entry& At(std::size_t k) { return blocks_[k / kBlock][k % kBlock]; }
  // Indexes entry `position` of hash `hash`; the slots have room.
  void Place(std::size_t hash, std::size_t position);
  void Grow();
  void Clear();

  // The entries in the order of their first use, in blocks that never move: a compiled form
  // stays where it is while an evaluation that uses it adds entries. A program's lines, used in
  // their order, lie one after the other.
  static constexpr std::size_t kBlock = 64;
  CompiledArena arena_;  // the texts and compiled forms of the entries (destroyed after them)
  std::vector<std::unique_ptr<Entry[]>> blocks_;
  std::size_t size_ = 0;
  // Open addressing over the entries: a slot holds the upper half of an entry's hash and its
  // position + 1 (0: empty), so that a probe compares texts only when the halves agree. A power
  // of two long, at most half full.
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t entry = 0;
  };
  std::vector<Slot> slots_;
  static std::uint32_t TagOf(std::size_t hash) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32);
  }
  // The entries used last (a program's lines repeat a few texts), compared before hashing.
  std::array<Entry*, 4> recent_{};
  std::size_t nextRecent_ = 0;
  std::size_t lastUsed_ = 0;
};

}  // namespace bromwich
