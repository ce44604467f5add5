#pragma once
// Where AzIsVariableSearch found a name, and the stamp under which a remembered answer still
// holds. The search depends only on the pages, their names, indexes, memories and parameter
// names and on CaseSensitiveNames; every change to the first ones advances the context's
// NameGeneration, so an answer taken under the same stamp is what a fresh search would give.

#include <cstddef>
#include <cstdint>

#include "language/interpreter/analysis/kind_codes.h"

namespace bromwich {

class ClsCode;

struct VariableLocation {
  enum class Source : std::uint8_t { None, Memory, Binding };
  ClsCode* Owner = nullptr;
  VariableKind Kind = VariableKind::None;  // a memory's kind: Memory or Global
  std::int16_t Index = -1;                 // the memory's or the binding's position in Owner
  Source From = Source::None;
  bool Main = false;  // found on the Main page from the immediate page
};

// The state a remembered lookup was made in.
struct LookupStamp {
  const ClsCode* Page = nullptr;  // the page that looked
  std::uint64_t Generation = 0;   // 0: nothing remembered
  std::uint32_t PageCount = 0;
  bool CaseSensitive = false;
};

}  // namespace bromwich
