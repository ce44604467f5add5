// The memory store of a page: creating, declaring, finding, reading, writing, listing and
// erasing memories and argument bindings.

#include <cmath>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/fault.h"
#include "language/text/number_text.h"
#include "language/text/subscript.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

// A declared bound: a plain non-negative number rounded to the nearest integer (halves to even).
bool ReadBound(const Text& text, std::int16_t& bound) {
  const auto x = ReadRealNumber(Trim(text));
  if (!x || !std::isfinite(*x)) return false;
  const double r = std::nearbyint(*x);
  // The range is tested after rounding, so 2.5 gives 2, 3.5 gives 4, and 32767.5 rounds to 32768
  // and is refused.
  if (r < 0.0 || r > 32767.0) return false;
  bound = static_cast<std::int16_t>(r);
  return true;
}

bool ValidMemory(const std::vector<MemoryRecord>& memories, std::int16_t k) {
  return k >= 0 && static_cast<std::size_t>(k) < memories.size();
}

}  // namespace

// Bounds are inclusive from 0, so ni 2 and nj 3 make 3 * 4 = 12 elements. The limits are tested
// before anything changes, so a refused memory leaves the page and the shared count as they were.
std::int16_t ClsCode::CreateMemory(const Text& name, std::int16_t type, std::int16_t ni,
                                   std::int16_t nj) {
  const long elements = (static_cast<long>(ni) + 1) * (static_cast<long>(nj) + 1);
  if (ni < 0 || nj < 0 || elements > kMaxMemoryElements) {
    throw LanguageFault(FaultKind::Overflow16, "too many elements");
  }
  // Indexes are 16-bit, so the count stops at 32767 and the last index is 32766.
  if (memories_.size() >= 32767) throw LanguageFault(FaultKind::Overflow16, "too many memories");
  if (context_->MemoryElements + elements > kMemoryElementBudget) {
    throw LanguageFault(FaultKind::Overflow16,
                        "メモリの要素数が上限を超えました(全ページで" +
                            std::to_string(kMemoryElementBudget) + "個まで)");
  }
  MemoryRecord record;
  record.Name = name;
  record.Type = type;
  record.NI = ni;
  record.NJ = nj;
  // Ln is the highest valid position, 11 for 12 elements, and is the limit the getter and setter
  // test.
  record.Ln = static_cast<std::int16_t>(elements - 1);
  record.Values.assign(static_cast<std::size_t>(elements), ComplexValue{});
  memories_.push_back(std::move(record));
  // Added after the record is in place, so a failed allocation does not leave elements counted.
  context_->MemoryElements += elements;
  return static_cast<std::int16_t>(memories_.size() - 1);
}

// Works through the declarations in order; a refused one returns false and leaves the memories
// created before it.
bool ClsCode::AStateMentDimension(const std::vector<Text>& texts) {
  for (const Text& declaration : texts) {
    Text rest = declaration;
    Text name;
    std::vector<Text> subscripts;
    if (!ParseNameArgs(rest, false, name, subscripts) || subscripts.size() > 2) return false;
    if (name.empty()) return false;
    // The number of subscripts is the type: 0 for a scalar, 1 for one dimension, 2 for a matrix.
    const auto type = static_cast<std::int16_t>(subscripts.size());
    std::int16_t ni = 0, nj = 0;
    if (type >= 1 && !ReadBound(subscripts[0], ni)) return false;
    if (type == 2 && !ReadBound(subscripts[1], nj)) return false;
    if ((static_cast<long>(ni) + 1) * (static_cast<long>(nj) + 1) > kMaxMemoryElements) {
      return false;
    }
    // Own memories are searched before bindings, so a memory with an argument's name would hide
    // the argument.
    for (const ArgumentBinding& binding : arguments_) {
      if (SameName(*context_, binding.Name, name)) return false;
    }
    bool exists = false;
    for (const MemoryRecord& memory : memories_) {
      if (!SameName(*context_, memory.Name, name)) continue;
      // Repeating a declaration with the same shape is accepted and keeps the stored values;
      // another shape is refused.
      if (memory.Type != type || memory.NI != ni || memory.NJ != nj) return false;
      exists = true;
      break;
    }
    if (exists) continue;
    if (memories_.size() >= 32767) return false;
    CreateMemory(name, type, ni, nj);
  }
  return true;
}

// The first match wins: own memories, then arguments, then the immediate page's memories. Kind
// records the source, and an empty Kind means nothing was found.
VariableSearchResult ClsCode::SearchOwnAndBindings(TextView name) const {
  VariableSearchResult found;
  auto fromMemory = [&found](const ClsCode& owner, std::size_t k, const Text& kind) {
    const MemoryRecord& memory = owner.memories_[k];
    found.Owner = const_cast<ClsCode*>(&owner);
    found.MemoryIndex = static_cast<std::int16_t>(k);
    found.Type = memory.Type;
    found.NI = memory.NI;
    found.NJ = memory.NJ;
    found.Value = memory.Values.empty() ? ComplexValue{} : memory.Values[0];
    found.Kind = kind;
  };
  for (std::size_t k = 0; k < memories_.size(); ++k) {
    if (SameName(*context_, memories_[k].Name, name)) {
      fromMemory(*this, k, U"M");
      return found;
    }
  }
  // A page with a negative pageIndex_ looks at its own memories only.
  if (pageIndex_ < 0) return found;
  for (const ArgumentBinding& binding : arguments_) {
    if (!SameName(*context_, binding.Name, name)) continue;
    found.Owner = binding.Owner;
    found.MemoryIndex = binding.MemoryIndex;
    found.Type = binding.Type;
    found.NI = binding.NI;
    found.NJ = binding.NJ;
    found.ElementPosition = binding.ElementPosition;
    found.Value = binding.Value;
    // "I" means the value sits in the binding, "E" one element of the owner's memory at
    // ElementPosition, "A" the owner's memory as a whole.
    if (binding.Kind == U"I") {
      found.Kind = U"I";
    } else if (binding.ElementSubscripts == 1 || binding.ElementSubscripts == 2) {
      found.Kind = U"E";
    } else {
      found.Kind = U"A";
    }
    return found;
  }
  const ClsCode& globals = context_->ImmediatePage();
  if (&globals == this) return found;
  for (std::size_t k = 0; k < globals.memories_.size(); ++k) {
    if (SameName(*context_, globals.memories_[k].Name, name)) {
      fromMemory(globals, k, U"G");
      return found;
    }
  }
  return found;
}

VariableSearchResult ClsCode::AzIsVariableSearch(TextView name) const {
  VariableSearchResult found = SearchOwnAndBindings(name);
  // The immediate page falls back on the first page, including that page's arguments, and marks
  // such a find as Main; Owner still tells which page holds the memory.
  if (found.Kind.empty() && IsImmediatePage() && context_->PageCount() > 0 && context_->Pages[0]) {
    found = context_->Pages[0]->SearchOwnAndBindings(name);
    if (!found.Kind.empty()) found.Kind = U"Main";
  }
  return found;
}

bool ClsCode::AVariableValueDirectGet(std::int16_t k, std::int16_t i, std::int16_t j,
                                      std::int16_t& position, ComplexValue& value) const {
  if (!ValidMemory(memories_, k)) return false;
  const MemoryRecord& memory = memories_[static_cast<std::size_t>(k)];
  // -1 means work the position out from i and j, and the result goes back to the caller; with
  // another value i and j are ignored.
  if (position == -1) position = ElementPosition(i, memory.NI, j);
  if (position < 0 || position > memory.Ln) return false;
  value = memory.Values[static_cast<std::size_t>(position)];
  return true;
}

bool ClsCode::AzVariableValueDirectSet(std::int16_t k, std::int16_t i, std::int16_t j,
                                       std::int16_t& position, ComplexValue value) {
  if (!ValidMemory(memories_, k)) return false;
  MemoryRecord& memory = memories_[static_cast<std::size_t>(k)];
  if (position == -1) position = ElementPosition(i, memory.NI, j);
  // A position outside 0 to Ln fails; a write does not enlarge the memory.
  if (position < 0 || position > memory.Ln) return false;
  memory.Values[static_cast<std::size_t>(position)] = value;
  return true;
}

MemoryInformation ClsCode::AImidateGetMemoryInformation(std::int16_t k) const {
  MemoryInformation info;
  if (!ValidMemory(memories_, k)) return info;
  const MemoryRecord& memory = memories_[static_cast<std::size_t>(k)];
  info.Name = memory.Name;
  info.Type = memory.Type;
  info.NI = memory.NI;
  info.NJ = memory.NJ;
  info.Value = memory.Values.empty() ? ComplexValue{} : memory.Values[0];
  return info;
}

// 0 is the answer for an invalid k as well as for a one-element memory.
std::int16_t ClsCode::MemoryLn(std::int16_t k) const {
  return ValidMemory(memories_, k) ? memories_[static_cast<std::size_t>(k)].Ln : 0;
}
Text ClsCode::MemoryName(std::int16_t k) const {
  return ValidMemory(memories_, k) ? memories_[static_cast<std::size_t>(k)].Name : Text();
}
std::int16_t ClsCode::MemoryTyp(std::int16_t k) const {
  return ValidMemory(memories_, k) ? memories_[static_cast<std::size_t>(k)].Type : 0;
}
std::int16_t ClsCode::MemoryNI(std::int16_t k) const {
  return ValidMemory(memories_, k) ? memories_[static_cast<std::size_t>(k)].NI : 0;
}
std::int16_t ClsCode::MemoryNJ(std::int16_t k) const {
  return ValidMemory(memories_, k) ? memories_[static_cast<std::size_t>(k)].NJ : 0;
}

// Only gives the count back; memories_ must still be full when it runs, and it must not run twice
// for the same memories.
void ClsCode::ReleaseMemoryElements() {
  for (const MemoryRecord& memory : memories_) {
    context_->MemoryElements -= static_cast<long>(memory.Values.size());
  }
}

void ClsCode::AEraseMemorys() {
  ReleaseMemoryElements();
  memories_.clear();
  arguments_.clear();
  // Analysed code refers to memories and arguments by index, so it cannot outlast them.
  ClearAnalysedTables();
  SetAnalized(false);
}

void ClsCode::AEraseMemory(std::int16_t k) {
  if (ValidMemory(memories_, k)) {
    context_->MemoryElements -= static_cast<long>(memories_[static_cast<std::size_t>(k)].Values.size());
    // Later memories move down one index: after erasing 1, the old 2 is 1. Analysed code holding
    // indexes no longer fits, hence the SetAnalized(false) below.
    memories_.erase(memories_.begin() + k);
    memories_.shrink_to_fit();
  }
  SetAnalized(false);
}

void ClsCode::ACopyToArgment(std::int16_t position, const ArgumentBinding& from) {
  if (position < 0 || static_cast<std::size_t>(position) >= arguments_.size()) {
    throw LanguageFault(FaultKind::OutOfRange, "argument position out of range");
  }
  ArgumentBinding& binding = arguments_[static_cast<std::size_t>(position)];
  // Name and expression text belong to the position, so both are saved before the whole-record
  // copy overwrites them.
  const Text name = binding.Name;
  const Text expression = binding.ExpressionText;
  binding = from;
  binding.Name = name;
  binding.ExpressionText = expression;
}

}  // namespace bromwich
