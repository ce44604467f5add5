/*
 * Finds the compiled form of a text in two stages: a few recent entries compared directly, then a
 * hash index with linear probing. A miss in both compiles the text into the next free entry and
 * indexes it. Texts and compiled forms share one arena, so they are released together.
 */
#include "language/interpreter/evaluation/expression_cache.h"

#include <algorithm>
#include <functional>

#include "language/interpreter/interpreter_context.h"

namespace bromwich {

const CompiledExpression& ExpressionCache::Look(InterpreterContext& context, TextView text) {
  Entry* entry = nullptr;
  for (std::size_t k = 0; k < recent_.size(); ++k) {
    if (recent_[k] && SameText(recent_[k]->text, text)) {
      entry = recent_[k];
      // A hit leaves nextRecent_ alone: entries are replaced in turn, not by age of use.
      lastUsed_ = k;
      break;
    }
  }
  if (!entry) {
    entry = &Find(context, text);
    // Set after Find, which may have cleared recent_.
    lastUsed_ = nextRecent_;
    recent_[nextRecent_] = entry;
    nextRecent_ = (nextRecent_ + 1) % recent_.size();
  }
  return *entry->compiled;
}

ExpressionCache::Entry& ExpressionCache::Find(InterpreterContext& context, TextView text) {
  const std::size_t hash = std::hash<TextView>{}(text);
  const std::uint32_t tag = TagOf(hash);
  if (!slots_.empty()) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask; slots_[at].entry != 0; at = (at + 1) & mask) {
      if (slots_[at].tag != tag) continue;
      Entry& entry = At(slots_[at].entry - 1);
      if (SameText(entry.text, text)) return entry;
    }
  }
  if (size_ >= kCapacity && context.EvaluationDepth == 0) Clear();
  // Keeps half the slots empty, so that every probe ends: the 33rd entry turns 64 slots into 128.
  if (2 * (size_ + 1) > slots_.size()) Grow();
  if (size_ % kBlock == 0 && size_ / kBlock == blocks_.size()) {
    blocks_.push_back(std::make_unique<Entry[]>(kBlock));
  }
  Entry& entry = At(size_);
  auto* const key =
      static_cast<char32_t*>(arena_.Allocate(text.size() * sizeof(char32_t), alignof(char32_t)));
  std::copy(text.begin(), text.end(), key);
  entry.text = TextView(key, text.size());
  entry.hash = hash;
  entry.compiled.emplace(CompileExpression(context, entry.text), arena_);
  // Counted and indexed last: if compiling throws, the next miss reuses this entry.
  Place(hash, size_++);
  return entry;
}

void ExpressionCache::Place(std::size_t hash, std::size_t position) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at].entry != 0) at = (at + 1) & mask;
  slots_[at] = Slot{TagOf(hash), static_cast<std::uint32_t>(position + 1)};
}

void ExpressionCache::Grow() {
  slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, Slot{});
  for (std::size_t k = 0; k < size_; ++k) Place(At(k).hash, k);
}

void ExpressionCache::Clear() {
  // Entries go before the arena that holds what their compiled forms point to.
  blocks_.clear();
  arena_.Release();
  size_ = 0;
  std::fill(slots_.begin(), slots_.end(), Slot{});
  recent_.fill(nullptr);
}

}  // namespace bromwich
