#pragma once
// The letter codes of the language's records as types: what a name stands for, what an argument
// is bound to, where an assignment stores, the tests of a Do loop and of a branch, and the shape
// of a memory. Each enumerator carries the letter the design writes for it.

#include <cstdint>

namespace bromwich {

// What AzIsVariableSearch found for a name.
enum class VariableKind {
  None,        // "" nothing found
  Memory,      // "M" a memory of the page itself
  Value,       // "I" a parameter holding its own value
  Element,     // "E" a parameter bound to one element of a memory
  Whole,       // "A" a parameter bound to a whole memory
  Global,      // "G" a global variable (a memory of the immediate page)
  MainMemory,  // "Main" a memory of the Main page, seen from the immediate page
};

// What an argument descriptor (at a call) or a parameter binding (in the callee) stands for.
enum class BindingKind {
  Value,       // "I" its own value
  Memory,      // "M" a memory of the calling page
  Parameter,   // "A" a parameter of the calling page (passed on)
  Global,      // "G" a global variable
  Expression,  // "S" an expression, evaluated when the call runs (descriptors only)
};

// Where an analysed assignment stores its value.
enum class AssignmentKind {
  Memory,     // "M" a memory of the page
  Global,     // "G" a global variable
  Parameter,  // "A" a parameter of the page
  Result,     // "R" the page's return value
};

// The test written after "Do" or after "Loop".
enum class LoopTest {
  None,   // "" no test
  While,  // "W" While: goes on while the condition is true
  Until,  // "U" Until: goes on while the condition is false
};

// How a branch of an If or a Select Case is chosen.
enum class BranchTest {
  Condition,  // its condition text is evaluated
  Always,     // "..." always taken (Else, Case Else)
};

// The shape of a memory: its number of subscripts.
enum class MemoryType : std::int16_t {
  Scalar = 0,  // 0
  Vector = 1,  // 1 one subscript
  Matrix = 2,  // 2 two subscripts
};

constexpr std::int16_t SubscriptCount(MemoryType type) { return static_cast<std::int16_t>(type); }

}  // namespace bromwich
