#pragma once
// The compiled form of an arithmetic expression: what depends only on its text (the operands of
// each precedence level, where a cut fails, the literals and constants, the built-in and matrix
// functions, the parentheses, the names and argument texts) worked out once per distinct text.
// What depends on the state (what a name stands for, Function pages, values) is left to the
// evaluation, which takes exactly the steps the evaluation from the text takes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "language/interpreter/evaluation/compiled_arena.h"
#include "language/interpreter/evaluation/operand_split.h"
#include "language/interpreter/memory/variable_location.h"
#include "language/text/complex_value.h"
#include "language/text/text.h"

namespace bromwich {

class ClsCode;
class CompiledCondition;
struct CompiledConditionToken;
class InterpreterContext;

struct CompiledOperand {
  char32_t op = 0;  // 0 for the first operand of a "*"/"/" or "^" level
  int node = -1;
};

struct alignas(64) CompiledNode {
  enum class Kind : std::uint8_t {
    Fail,      // the text cannot evaluate: fails without a step
    Sum,       // "+"/"-" level: the nesting guard over `work` characters, then the operands
    Level,     // "*"/"/" or "^" level
    Builtin,   // built-in function `row` of the evaluated arguments (operands)
    Boolean,   // Boolean(…): the condition `text`, compiled into Conditions[`child`] at first use
    Matrix,    // matrix function `row` of the term `text` (guard over `work`)
    Term,      // a Function page call (name `text`, `arguments`), else the primary `child`
    Literal,   // `value`
    Constant,  // constant `row` (`value`, drawn for the random rows)
    Variable,  // the variable `text` with the Sum nodes of its subscripts (−1: not written)
  };
  // What an evaluation reads first, in the node's first 64 bytes.
  Kind kind = Kind::Fail;
  bool random = false;
  SplitEnd end = SplitEnd::Complete;  // Sum, Level, Builtin: how the cuts ended
  int child = -1;
  int row = -1;
  // Variable: where `text` was found; Term: the Function page it names (or null). Both hold
  // while `stamp` does, and are looked up again when it does not.
  mutable LookupStamp stamp;
  mutable ClsCode* page = nullptr;
  mutable VariableLocation location;
  // Then the name (kept in the compiled form's block) and the value, in the second line.
  TextView text;
  ComplexValue value;
  int subscripts[2] = {-1, -1};
  std::uint32_t work = 0;
  int arguments = -1;  // Term: its argument texts in CompiledExpression::Arguments
  std::span<const CompiledOperand> operands;  // in the compiled form's block
};
static_assert(offsetof(CompiledNode, text) == 64 && sizeof(CompiledNode) == 128,
              "the fields read first fit one cache line, the name and value the next");

// a == b through memcmp (the character-wise comparison of char32_t texts is slow).
inline bool SameText(TextView a, TextView b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char32_t)) == 0);
}

// One step of the flat form of an expression: the sums, levels and built-in functions of the
// tree in evaluation order on a stack of values, each operator after its operands, so that a
// nesting level costs a few steps instead of a call per node. A nonzero `sign` applies after the
// step: the top value v becomes 0 `sign` v (the sign in front of a sum's first operand). A
// `value` of a step is a literal or constant; when `node` is set it is written as a name (a
// literal such as "1" is one too) and stands for node `node`'s value unless the names are
// settled.
struct CompiledStep {
  enum class Op : std::uint8_t {
    Push,          // `value`
    Operand,       // node `node` through EvaluateOperand (names, calls, conditions, draws)
    ApplyOperand,  // top `oper` node `node` through EvaluateOperand
    Enter,         // the nesting guards of `count` sums in a row, over the works from `node` on
    Leave,         // leaves one sum
    Apply,         // top two values: left `oper` right
    ApplyValue,    // top value: top `oper` `value`
    // Apply and ApplyValue for each operator: the two thirds of all steps, dispatched once.
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    AddValue,
    SubtractValue,
    MultiplyValue,
    DivideValue,
    PowerValue,
    SquareValue,  // PowerValue of exactly 2
    Replace,      // top two values: right replaces left (an operand without operator)
    Signed,       // top value v: 0 `oper` v, where `sign` cannot stand for it
    Builtin,      // built-in function `node` (a row) of the `count` values on top
    Fail,         // the evaluation fails
    TooDeep,      // the fault of a sum whose parentheses nest too deep
    // Steps of the guardless form only (CompiledExpression::Guardless). There a `sign` stays
    // with an operand read first and with an operator applying a value; any other sign is a
    // Signed step of its own, or FinalSign after the last step.
    SignedOperand,  // Operand, its sign applied
    OperandApply,   // Operand, its sign applied, then `oper` node `second` (an ApplyOperand)
    // The steps of a condition, on the reduction's stack of values and truths (not the above).
    Test,     // operand `node` of Tests: its value, true unless zero
    Group,    // group `node` of Groups: its inside as arithmetic, else as a condition
    Relate,   // top two: left and right give left − right, true as `oper` (a ConditionOperator)
    Negate,   // top: the same value, the truth turned
    Verdict,  // top: the condition's truth, which ends it
  };
  Op op = Op::Fail;
  char32_t oper = 0;
  int node = -1;
  char32_t sign = 0;
  std::uint32_t count = 0;
  // A step of CompiledExpression::Guardless: the work its guards counted before it.
  std::uint32_t done = 0;
  ComplexValue value;
  // Operand, ApplyOperand: the value of the scalar memory that node `node` reads, set when the
  // names settle; read only while they are settled (no memory is added or removed meanwhile, so
  // none moves). OperandApply: `secondDirect` that of node `second`.
  mutable const ComplexValue* direct = nullptr;
  mutable const ComplexValue* secondDirect = nullptr;
  int second = -1;

  // `node` is a node of the expression (not a row or a place in Works).
  bool ReadsNode() const { return op != Op::Enter && op != Op::Builtin && op < Op::Test; }
};

// The deepest stack of values that guardless steps take (deeper expressions have none).
inline constexpr std::size_t kGuardlessDepth = 16;

class CompiledExpression {
 public:
  // What the compiler builds; the compiled form keeps it in one block.
  struct Parts {
    std::vector<CompiledNode> Nodes;
    std::vector<std::vector<CompiledOperand>> Operands;  // per node, until they move into the block
    std::vector<std::vector<Text>> Arguments;            // of the Term nodes
    std::vector<std::shared_ptr<const CompiledCondition>> Conditions;  // of the Boolean nodes
    std::deque<Text> Texts;  // the nodes' texts until they move into the block
    int Root = -1;
    std::vector<CompiledStep> Steps;
    std::vector<std::size_t> Works;
    std::size_t StackDepth = 0;
    std::vector<CompiledStep> Guardless;
    int Nesting = 0;
    long Work = 0;
    char32_t FinalSign = 0;
    bool ReadsNoName = false;
  };
  // The parts in one block of `arena`, which outlives the compiled form.
  CompiledExpression(Parts&& parts, CompiledArena& arena);
  ~CompiledExpression();
  CompiledExpression(const CompiledExpression&) = delete;
  CompiledExpression& operator=(const CompiledExpression&) = delete;

  // The argument texts of a Term node (none for other nodes).
  const std::vector<Text>& ArgumentsOf(const CompiledNode& node) const;

  // The steps, read first, then the works, the operands, the nodes and their texts, one after the
  // other in one block.
  std::span<CompiledNode> Nodes;
  int Root = -1;  // a Sum node: the whole text as EvaluateSum reads it
  // The flat form of Root and the deepest stack its steps need.
  std::span<CompiledStep> Steps;
  std::span<std::size_t> Works;  // the works of the Enter steps' sums
  std::size_t StackDepth = 0;
  // The steps without their nesting guards (Enter, Leave; empty where a step cannot go without
  // them), which the evaluation takes while the names are settled and every operand is a scalar
  // memory read in place (Guarded false): the guards' bounds are checked once, against the
  // deepest Nesting and the whole Work the guards would count.
  std::span<CompiledStep> Guardless;
  int Nesting = 0;
  long Work = 0;
  char32_t FinalSign = 0;  // a sign applied after the last guardless step
  // Set with Settled: some operand of the guardless steps is no scalar memory read in place.
  mutable bool Guarded = true;
  // The guardless steps read no name (nothing to settle): Guarded is false from the start.
  bool ReadsNoName = false;
  // The guardless step when it is the only one and a value read (Push, Operand, SignedOperand),
  // else null.
  const CompiledStep* OneRead = nullptr;
  std::vector<std::vector<Text>> Arguments;  // of the Term nodes that name pages
  // The conditions of the Boolean nodes, compiled where they are first evaluated.
  mutable std::vector<std::shared_ptr<const CompiledCondition>> Conditions;
  // Set under the stamp in which every name that the steps read was last found, none a Function
  // page: while it holds, the names are settled and read without a lookup.
  mutable LookupStamp Settled;
  // Steps of a form the evaluation takes without its loop (Short): the root's guard, one value
  // or operand with its sign, and perhaps one "+", "-", "*", "/" with a value or operand.
  enum class Form : std::uint8_t { General, Short };
  Form Shape = Form::General;
  // A condition's steps: its operands and groups.
  std::vector<const CompiledExpression*> Tests;
  std::vector<const CompiledConditionToken*> Groups;
};

// Compiles the text as EvaluateSum reads it; uses only the context's reserved-word tables.
CompiledExpression::Parts CompileExpression(InterpreterContext& context, TextView text);

}  // namespace bromwich
