// The memory store of a page: creating, declaring, finding, reading, writing, listing and
// erasing memories and argument bindings.

#include <cmath>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/fault.h"
#include "language/text/number_text.h"
#include "language/text/subscript.h"
#include "language/text/table_limit.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

// A declared bound: a plain non-negative number rounded to the nearest integer (halves to even).
bool ReadBound(const Text& text, std::int16_t& bound) {
  // Half values go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The range is tested
  // after rounding: 32767.4 passes as 32767, 32767.5 becomes 32768 and is refused. `bound` stays
  // as it was on failure.
  const auto x = ReadRealNumber(Trim(text));
  if (!x || !std::isfinite(*x)) return false;
  const double r = std::nearbyint(*x);
  if (r < 0.0 || r > 32767.0) return false;
  bound = static_cast<std::int16_t>(r);
  return true;
}

bool ValidMemory(const std::vector<MemoryRecord>& memories, std::int16_t k) {
  // The sign is tested first, because a negative k would turn into a huge index in the cast.
  return k >= 0 && static_cast<std::size_t>(k) < memories.size();
}

// The first binding whose name is `name`; −1 when there is none.
std::int16_t FindBindingByName(const InterpreterContext& context,
                               const std::vector<ArgumentBinding>& bindings, TextView name) {
  for (std::size_t k = 0; k < bindings.size(); ++k) {
    if (SameName(context, bindings[k].Name, name)) return static_cast<std::int16_t>(k);
  }
  return -1;
}

}  // namespace

// Through the hashed, case-folded index of the names; the comparison is SameName's: exact with
// CaseSensitiveNames, else ignoring case.
std::int16_t ClsCode::FindMemory(TextView name) const {
  return memoryNames_.Find(memories_, name, context_->CaseSensitiveNames);
}

std::int16_t ClsCode::FindBinding(TextView name) const {
  return FindBindingByName(*context_, arguments_, name);
}

// Does not look for an existing memory of this name; the caller must do that. The limits are
// checked before anything is stored, so a fault leaves the page and the element count unchanged.
std::int16_t ClsCode::CreateMemory(const Text& name, MemoryType type, std::int16_t ni,
                                   std::int16_t nj) {
  // Bounds are inclusive and start at 0: ni = 2 and nj = 3 make 3 * 4 = 12 elements, and Ln, the
  // last position, becomes 11. A scalar has 1 element and Ln 0.
  const long elements = (static_cast<long>(ni) + 1) * (static_cast<long>(nj) + 1);
  if (ni < 0 || nj < 0 || elements > kMaxMemoryElements) {
    throw LanguageFault(FaultKind::Overflow16, "要素が多すぎます");
  }
  if (context_->MemoryElements + elements > kMemoryElementBudget) {
    throw LanguageFault(FaultKind::Overflow16, "メモリの要素数が上限を超えました(全ページで" +
                                                   std::to_string(kMemoryElementBudget) +
                                                   "個まで)");
  }
  const std::int16_t k = NextTableIndex(memories_.size(), "変数");
  MemoryRecord record;
  record.Name = name;
  record.Type = type;
  record.NI = ni;
  record.NJ = nj;
  record.Ln = static_cast<std::int16_t>(elements - 1);
  record.Values.assign(static_cast<std::size_t>(elements), ComplexValue{});
  memories_.push_back(std::move(record));
  // The count is shared by the pages, so what is added here must be taken off again when the
  // memory goes.
  context_->MemoryElements += elements;
  context_->NamesChanged();
  return k;
}

// Works through the declarations in order and stops at the first one it refuses; memories made by
// earlier ones remain.
bool ClsCode::AStateMentDimension(const std::vector<Text>& texts) {
  for (const Text& declaration : texts) {
    Text rest = declaration;
    Text name;
    std::vector<Text> subscripts;
    if (!ParseNameArgs(rest, false, name, subscripts) || subscripts.size() > 2) return false;
    if (name.empty()) return false;
    // The number of subscripts, 0 to 2, is used directly as the MemoryType, so the enumerators
    // must keep these values.
    const auto type = static_cast<MemoryType>(subscripts.size());
    std::int16_t ni = 0, nj = 0;
    if (type != MemoryType::Scalar && !ReadBound(subscripts[0], ni)) return false;
    if (type == MemoryType::Matrix && !ReadBound(subscripts[1], nj)) return false;
    // Tested here too, so that an oversized array makes the statement false rather than throwing
    // from CreateMemory. Passing the budget shared by the pages still throws.
    if ((static_cast<long>(ni) + 1) * (static_cast<long>(nj) + 1) > kMaxMemoryElements) {
      return false;
    }
    // A parameter of the page cannot be declared again as a memory, which would hide it in the
    // lookup.
    if (FindBinding(name) >= 0) return false;
    const std::int16_t k = FindMemory(name);
    // Repeating a declaration with the same type and bounds is accepted and keeps the stored
    // values; a different shape is refused.
    if (k >= 0) {
      const MemoryRecord& memory = memories_[static_cast<std::size_t>(k)];
      if (memory.Type != type || memory.NI != ni || memory.NJ != nj) return false;
      continue;
    }
    if (!HasTableRoom(memories_.size())) return false;
    CreateMemory(name, type, ni, nj);
  }
  return true;
}

// The order decides which variable a name means: the page's own memory hides a parameter, and both
// hide a global. The immediate page has no further step, since its own memories are the globals.
VariableLocation ClsCode::LocateOwnAndBindings(TextView name) const {
  VariableLocation found;
  if (const std::int16_t k = FindMemory(name); k >= 0) {
    found.From = VariableLocation::Source::Memory;
    found.Kind = VariableKind::Memory;
    found.Owner = const_cast<ClsCode*>(this);
    found.Index = k;
    return found;
  }
  if (pageIndex_ < 0) return found;
  if (const std::int16_t b = FindBinding(name); b >= 0) {
    found.From = VariableLocation::Source::Binding;
    found.Owner = const_cast<ClsCode*>(this);
    found.Index = b;
    return found;
  }
  ClsCode& globals = context_->ImmediatePage();
  // The page's own memories were searched above, so looking again in the same page could find
  // nothing.
  if (&globals == this) return found;
  if (const std::int16_t k = globals.FindMemory(name); k >= 0) {
    found.From = VariableLocation::Source::Memory;
    found.Kind = VariableKind::Global;
    found.Owner = &globals;
    found.Index = k;
  }
  return found;
}

// A name typed on the input line that is no global is also sought in Main, which lets the user see
// Main's variables. `Main` records that it was found this way, and DescribeVariable turns it into
// its own kind.
VariableLocation ClsCode::LocateVariable(TextView name) const {
  VariableLocation found = LocateOwnAndBindings(name);
  if (found.From == VariableLocation::Source::None && IsImmediatePage() &&
      context_->PageCount() > 0 && context_->Pages[0]) {
    found = context_->Pages[0]->LocateOwnAndBindings(name);
    found.Main = found.From != VariableLocation::Source::None;
  }
  return found;
}

// The index is used without a check, so the location must be recent: erasing a memory moves those
// behind it.
VariableSearchResult ClsCode::DescribeVariable(const VariableLocation& location) {
  VariableSearchResult found;
  switch (location.From) {
    case VariableLocation::Source::None:
      return found;
    case VariableLocation::Source::Memory: {
      const MemoryRecord& memory =
          location.Owner->memories_[static_cast<std::size_t>(location.Index)];
      found.Owner = location.Owner;
      found.MemoryIndex = location.Index;
      found.Type = memory.Type;
      found.NI = memory.NI;
      found.NJ = memory.NJ;
      // For an array this is the element at position 0, not a value for the whole.
      found.Value = memory.Values.empty() ? ComplexValue{} : memory.Values[0];
      found.Kind = location.Kind;
      break;
    }
    // The result describes what the parameter stands for: Owner and MemoryIndex lead to the
    // referenced memory, not to the parameter. Value is the copy held in the binding and does not
    // follow later changes of that memory.
    case VariableLocation::Source::Binding: {
      const ArgumentBinding& binding =
          location.Owner->arguments_[static_cast<std::size_t>(location.Index)];
      found.Owner = binding.Owner;
      found.MemoryIndex = binding.MemoryIndex;
      found.Type = binding.Type;
      found.NI = binding.NI;
      found.NJ = binding.NJ;
      found.ElementPosition = binding.ElementPosition;
      found.Value = binding.Value;
      if (binding.Kind == BindingKind::Value) {
        found.Kind = VariableKind::Value;
      } else if (binding.ElementSubscripts == 1 || binding.ElementSubscripts == 2) {
        found.Kind = VariableKind::Element;
      } else {
        found.Kind = VariableKind::Whole;
      }
      break;
    }
  }
  // Applied last, so it replaces the kind set above for whatever was found through Main.
  if (location.Main) found.Kind = VariableKind::MainMemory;
  return found;
}

VariableSearchResult ClsCode::AzIsVariableSearch(TextView name) const {
  return DescribeVariable(LocateVariable(name));
}

// `position` goes in and out: -1 asks for it to be worked out from i and j, and the result is left
// there so that the caller can pass it again. Any other value is used as given, and i and j are
// then ignored.
bool ClsCode::AVariableValueDirectGet(std::int16_t k, std::int16_t i, std::int16_t j,
                                      std::int16_t& position, ComplexValue& value) const {
  if (!ValidMemory(memories_, k)) return false;
  const MemoryRecord& memory = memories_[static_cast<std::size_t>(k)];
  if (position == -1) position = ElementPosition(i, memory.NI, j);
  // Checks the position against the whole memory and not each subscript against its own bound.
  if (position < 0 || position > memory.Ln) return false;
  value = memory.Values[static_cast<std::size_t>(position)];
  return true;
}

// Follows the same rule for `position` as the reading method. The name generation is not advanced,
// since a new value changes no lookup.
bool ClsCode::AzVariableValueDirectSet(std::int16_t k, std::int16_t i, std::int16_t j,
                                       std::int16_t& position, ComplexValue value) {
  if (!ValidMemory(memories_, k)) return false;
  MemoryRecord& memory = memories_[static_cast<std::size_t>(k)];
  if (position == -1) position = ElementPosition(i, memory.NI, j);
  if (position < 0 || position > memory.Ln) return false;
  memory.Values[static_cast<std::size_t>(position)] = value;
  return true;
}

// An invalid index gives a default record, so an empty Name is the sign that nothing was read.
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

// This and the four accessors below answer an invalid index with 0, an empty text or Scalar. Those
// numbers also fit a real scalar, so they cannot show whether the index was valid.
std::int16_t ClsCode::MemoryLn(std::int16_t k) const {
  return ValidMemory(memories_, k) ? memories_[static_cast<std::size_t>(k)].Ln : 0;
}
Text ClsCode::MemoryName(std::int16_t k) const {
  return ValidMemory(memories_, k) ? memories_[static_cast<std::size_t>(k)].Name : Text();
}
MemoryType ClsCode::MemoryTyp(std::int16_t k) const {
  return ValidMemory(memories_, k) ? memories_[static_cast<std::size_t>(k)].Type
                                   : MemoryType::Scalar;
}
std::int16_t ClsCode::MemoryNI(std::int16_t k) const {
  return ValidMemory(memories_, k) ? memories_[static_cast<std::size_t>(k)].NI : 0;
}
std::int16_t ClsCode::MemoryNJ(std::int16_t k) const {
  return ValidMemory(memories_, k) ? memories_[static_cast<std::size_t>(k)].NJ : 0;
}

// Lowers the shared count but leaves the memories in place; the caller must drop them next, or
// they would be subtracted twice.
void ClsCode::ReleaseMemoryElements() {
  for (const MemoryRecord& memory : memories_) {
    context_->MemoryElements -= static_cast<long>(memory.Values.size());
  }
}

void ClsCode::AEraseMemorys() {
  // Must come before the clear, as the sizes to give back are read from the memories.
  ReleaseMemoryElements();
  memories_.clear();
  memoryNames_.Clear();
  context_->NamesChanged();
  arguments_.clear();
  // The analysis goes with the variables, so the page has to be analysed again before it can run.
  ClearAnalysedTables();
  SetAnalized(false);
}

// Memories behind k move down by one: after erasing 1, the former 2 is found at 1. Indexes kept
// elsewhere are then wrong, which is why the name index is cleared and the name generation
// advanced. The analysed mark falls even when k is invalid.
void ClsCode::AEraseMemory(std::int16_t k) {
  if (ValidMemory(memories_, k)) {
    context_->MemoryElements -=
        static_cast<long>(memories_[static_cast<std::size_t>(k)].Values.size());
    memories_.erase(memories_.begin() + k);
    memoryNames_.Clear();
    memories_.shrink_to_fit();
    context_->NamesChanged();
  }
  SetAnalized(false);
}

// Makes the parameter at `position` stand for what `from` describes. The parameters must already
// exist, as a position outside the table throws.
void ClsCode::ACopyToArgment(std::int16_t position, const ArgumentBinding& from) {
  if (position < 0 || static_cast<std::size_t>(position) >= arguments_.size()) {
    throw LanguageFault(FaultKind::OutOfRange, "argument position out of range");
  }
  ArgumentBinding& binding = arguments_[static_cast<std::size_t>(position)];
  // Real copies, not references, because the assignment overwrites the entry. Name must survive as
  // the name the Function's body uses, and ExpressionText belongs to the entry and not to the
  // argument.
  const Text name = binding.Name;
  const Text expression = binding.ExpressionText;
  binding = from;
  binding.Name = name;
  binding.ExpressionText = expression;
}

}  // namespace bromwich
