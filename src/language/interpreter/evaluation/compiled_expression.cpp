#include "language/interpreter/evaluation/compiled_expression.h"

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>

#include "language/interpreter/evaluation/builtin_functions.h"
#include "language/interpreter/evaluation/nesting_guard.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/apply_operator.h"
#include "language/text/expression_scan.h"
#include "language/text/text_scan.h"

namespace bromwich {

namespace {

using Kind = CompiledNode::Kind;

// Builds the nodes of one expression; each Compile… mirrors the evaluation step of its name.
class Compiler {
 public:
  Compiler(InterpreterContext& context, CompiledExpression::Parts& out)
      : context_(context), out_(out) {}

  int Sum(TextView text) {
    const TextView t = TrimmedView(text);
    std::vector<CompiledOperand> children;
    SplitEnd end = SplitEnd::Fails;
    if (!t.empty()) {
      std::vector<Operand> operands;
      end = SplitSumOperands(t, operands);
      for (const Operand& operand : operands) {
        const int child = Level(operand.text, U"*/");
        children.push_back({operand.op, child});
      }
    }
    const int n = Add(Kind::Sum);
    Node(n).work = static_cast<std::uint32_t>(t.size());
    Node(n).end = end;
    OperandsOf(n) = std::move(children);
    return n;
  }

 private:
  CompiledNode& Node(int n) { return out_.Nodes[static_cast<std::size_t>(n)]; }
  std::vector<CompiledOperand>& OperandsOf(int n) {
    return out_.Operands[static_cast<std::size_t>(n)];
  }

  TextView Keep(Text text) { return out_.Texts.emplace_back(std::move(text)); }

  int Add(Kind kind) {
    out_.Nodes.emplace_back();
    out_.Operands.emplace_back();
    out_.Nodes.back().kind = kind;
    return static_cast<int>(out_.Nodes.size() - 1);
  }

  // "*/" operands are "^" levels, "^" operands are terms. A level of one operand that cuts
  // cleanly hands on its operand's value unchanged, so it is that operand.
  int Level(TextView text, TextView set) {
    const TextView t = TrimmedView(text);
    if (t.empty()) return Add(Kind::Fail);
    std::vector<Operand> operands;
    const SplitEnd end = SplitLevelOperands(t, set, operands);
    std::vector<CompiledOperand> children;
    for (const Operand& operand : operands) {
      const int child = set == U"^" ? Term(operand.text) : Level(operand.text, U"^");
      children.push_back({operand.op, child});
    }
    if (children.size() == 1 && end == SplitEnd::Complete) return children[0].node;
    const int n = Add(Kind::Level);
    Node(n).end = end;
    OperandsOf(n) = std::move(children);
    return n;
  }

  int Term(TextView text) {
    const TextView t = TrimmedView(text);
    if (t.empty()) return Add(Kind::Fail);
    if (t.back() == U')') {
      Text arguments(t);
      const int row = FindBuiltinFunction(context_, arguments);
      if (row >= 0) return Builtin(row, arguments);
      const int matrixRow = FindMatrixFunction(context_, t);
      if (matrixRow >= 0) {
        const int n = Add(Kind::Matrix);
        Node(n).row = matrixRow;
        Node(n).work = static_cast<std::uint32_t>(t.size());
        Node(n).text = Keep(Text(t));
        return n;
      }
    }
    // A term that cannot name a Function page is its primary.
    Text name;
    std::vector<Text> arguments;
    if (t[0] == U'(') return Primary(t);
    Text rest(t);
    if (!ParseNameArgs(rest, false, name, arguments) || name.empty()) return Primary(t);
    const int primary = Primary(t);
    const int n = Add(Kind::Term);
    Node(n).text = Keep(std::move(name));
    Node(n).arguments = static_cast<int>(out_.Arguments.size());
    out_.Arguments.push_back(std::move(arguments));
    Node(n).child = primary;
    return n;
  }

  int Builtin(int row, const Text& argumentText) {
    const ReservedWordTable& tables = ReservedWords(context_);
    if (row >= tables.BooleanIndex) {
      const int n = Add(Kind::Boolean);
      Node(n).text = Keep(argumentText);
      Node(n).child = static_cast<int>(out_.Conditions.size());
      out_.Conditions.emplace_back();
      return n;
    }
    std::vector<Text> parts;
    bool complete = true;
    const int count = tables.Functions[static_cast<std::size_t>(row)].ArgCount;
    if (!SplitBuiltinArguments(argumentText, count, parts, complete)) return Add(Kind::Fail);
    const int n = Add(Kind::Builtin);
    Node(n).row = row;
    Node(n).end = complete ? SplitEnd::Complete : SplitEnd::Fails;
    for (const Text& part : parts) {
      const int child = Sum(part);
      OperandsOf(n).push_back({0, child});
    }
    return n;
  }

  int Primary(TextView text) {
    if (const auto literal = ReadComplexLiteral(text)) {
      const int n = Add(Kind::Literal);
      Node(n).value = *literal;
      return n;
    }
    if (const int row = FindConstantRow(context_, text); row >= 0) {
      const int n = Add(Kind::Constant);
      const auto count = static_cast<int>(ReservedWords(context_).Constants.size());
      Node(n).row = row;
      Node(n).random = row >= count - 2;
      if (!Node(n).random) Node(n).value = ConstantValue(context_, row);
      return n;
    }
    if (text[0] != U'(') return Variable(text);
    if (text.size() >= 2 && text.back() == U')') {
      Text inside(text);
      if (StripParentheses(inside) && inside.size() < text.size()) return Sum(inside);
    }
    return Add(Kind::Fail);
  }

  int Variable(TextView text) {
    Text rest(text);
    Text name;
    std::vector<Text> subscripts;
    if (!ParseNameArgs(rest, false, name, subscripts) || subscripts.size() > 2) {
      return Add(Kind::Fail);
    }
    int written[2];
    for (std::size_t k = 0; k < 2; ++k) {
      written[k] = subscripts.size() > k ? Sum(subscripts[k]) : -1;
    }
    const int n = Add(Kind::Variable);
    Node(n).text = Keep(std::move(name));
    Node(n).subscripts[0] = written[0];
    Node(n).subscripts[1] = written[1];
    return n;
  }

  InterpreterContext& context_;
  CompiledExpression::Parts& out_;
};

using Op = CompiledStep::Op;

// Lays a node tree out as steps in the order EvaluateCompiled takes them: a sum enters its
// guard, evaluates each operand and applies its operator, checks how its cuts ended and leaves.
// Steps in a row that can be taken as one are joined (see CompiledStep).
class Flattener {
 public:
  explicit Flattener(CompiledExpression::Parts& out) : out_(out) {}

  void Node(int n) {
    const CompiledNode& node = out_.Nodes[static_cast<std::size_t>(n)];
    const std::vector<CompiledOperand>& operands = out_.Operands[static_cast<std::size_t>(n)];
    switch (node.kind) {
      case Kind::Sum:
        Enter(node.work);
        Operands(operands, true);
        if (node.end != SplitEnd::Complete) {
          Emit(node.end == SplitEnd::TooDeep ? Op::TooDeep : Op::Fail);
        }
        Emit(Op::Leave);
        return;
      case Kind::Level:
        Operands(operands, false);
        if (node.end != SplitEnd::Complete) Emit(Op::Fail);
        return;
      case Kind::Builtin:
        for (const CompiledOperand& o : operands) Node(o.node);
        if (node.end != SplitEnd::Complete) Emit(Op::Fail);
        Emit(Op::Builtin, node.row).count = static_cast<std::uint32_t>(operands.size());
        return;
      case Kind::Literal:
      case Kind::Constant:
      case Kind::Term:
        if (const CompiledNode* fixed = FixedValue(node)) {
          Emit(Op::Push, node.kind == Kind::Term ? n : -1).value = fixed->value;
          return;
        }
        break;
      case Kind::Fail:
        Emit(Op::Fail);
        return;
      default:
        break;
    }
    Emit(Op::Operand, n);
  }

 private:
  // The operands of a sum (the sign of the first applied to 0, every operator applied) or of a
  // "*"/"/" or "^" level (an operand without operator replaces the value so far).
  void Operands(const std::vector<CompiledOperand>& operands, bool sum) {
    if (operands.empty()) Emit(Op::Push);
    for (std::size_t k = 0; k < operands.size(); ++k) {
      const CompiledOperand& o = operands[k];
      Node(o.node);
      if (k == 0) {
        if (sum || o.op != 0) Signed(o.op);
      } else if (sum || o.op != 0) {
        Apply(o.op);
      } else {
        Emit(Op::Replace);
      }
    }
  }

  // The literal or fixed constant that the node is, or that the term is when it names no page.
  const CompiledNode* FixedValue(const CompiledNode& node) const {
    const CompiledNode& leaf =
        node.kind == Kind::Term ? out_.Nodes[static_cast<std::size_t>(node.child)] : node;
    const bool fixed = leaf.kind == Kind::Literal || (leaf.kind == Kind::Constant && !leaf.random);
    return fixed ? &leaf : nullptr;
  }

  void Enter(std::size_t work) {
    if (out_.Steps.empty() || out_.Steps.back().op != Op::Enter) {
      Emit(Op::Enter, static_cast<int>(out_.Works.size()));
    }
    out_.Works.push_back(work);
    ++out_.Steps.back().count;
  }

  // A sign after a literal is worked out now (the same arithmetic, once); else it joins the
  // last step of the operand.
  void Signed(char32_t oper) {
    CompiledStep& last = out_.Steps.back();
    if (last.op == Op::Push && last.node < 0 && last.sign == 0) {
      ComplexValue signedValue;
      if (ApplyOperator(oper, signedValue, last.value)) {
        last.value = signedValue;
        return;
      }
    }
    if (oper != 0 && last.sign == 0) {
      last.sign = oper;
      return;
    }
    Emit(Op::Signed).oper = oper;
  }

  // The operator after its right operand; a right operand of one step takes it in.
  void Apply(char32_t oper) {
    CompiledStep& last = out_.Steps.back();
    if (last.op == Op::Operand && last.sign == 0) {
      last.op = Op::ApplyOperand;
    } else {
      const bool withValue = last.op == Op::Push && last.sign == 0;
      CompiledStep& step = withValue ? last : Emit(Op::Apply);
      step.op = OperatorStep(oper, withValue);
      if (step.op == Op::PowerValue && step.value.re == 2.0 && step.value.im == 0.0) {
        step.op = Op::SquareValue;
      }
    }
    out_.Steps.back().oper = oper;
  }

  static Op OperatorStep(char32_t oper, bool withValue) {
    switch (oper) {
      case U'+':
        return withValue ? Op::AddValue : Op::Add;
      case U'-':
        return withValue ? Op::SubtractValue : Op::Subtract;
      case U'*':
        return withValue ? Op::MultiplyValue : Op::Multiply;
      case U'/':
        return withValue ? Op::DivideValue : Op::Divide;
      case U'^':
        return withValue ? Op::PowerValue : Op::Power;
      default:
        return withValue ? Op::ApplyValue : Op::Apply;
    }
  }

  CompiledStep& Emit(Op op, int node = -1) {
    CompiledStep& step = out_.Steps.emplace_back();
    step.op = op;
    step.node = node;
    return step;
  }

  CompiledExpression::Parts& out_;
};

// The deepest stack the steps need (a Fail counted as a value: it may stand for an operand).
std::size_t StackDepthOf(const std::vector<CompiledStep>& steps) {
  std::size_t depth = 0, deepest = 0;
  for (const CompiledStep& step : steps) {
    switch (step.op) {
      case Op::Push:
      case Op::Operand:
      case Op::Fail:
        deepest = std::max(deepest, ++depth);
        break;
      case Op::Apply:
      case Op::Add:
      case Op::Subtract:
      case Op::Multiply:
      case Op::Divide:
      case Op::Power:
      case Op::Replace:
        --depth;
        break;
      case Op::Builtin:
        depth = depth + 1 - step.count;
        deepest = std::max(deepest, depth);
        break;
      default:
        break;
    }
  }
  return deepest;
}

// A guardless step of an operator and a value that applies its own sign after it.
bool TakesSign(Op op) {
  return op == Op::ApplyValue || (op >= Op::AddValue && op <= Op::SquareValue);
}

// Appends a guardless step: an Operand followed by an ApplyOperand are taken as one step, a
// sign stays with an operand read first or an operator with a value and goes into a Signed step
// after any other step.
void Keep(std::vector<CompiledStep>& guardless, CompiledStep step) {
  const auto readsFirst = [&guardless] {
    return !guardless.empty() &&
           (guardless.back().op == Op::Operand || guardless.back().op == Op::SignedOperand);
  };
  if (step.op == Op::ApplyOperand && readsFirst() && guardless.back().done == step.done) {
    CompiledStep& read = guardless.back();
    read.op = Op::OperandApply;
    read.oper = step.oper;
    read.second = step.node;
  } else if (step.op == Op::Operand) {
    if (step.sign != 0) step.op = Op::SignedOperand;
    guardless.push_back(step);
    return;
  } else {
    guardless.push_back(step);
  }
  CompiledStep& last = guardless.back();
  if (step.sign == 0 || TakesSign(last.op)) return;
  last.sign = last.op == Op::OperandApply ? last.sign : 0;
  CompiledStep sign;
  sign.op = Op::Signed;
  sign.oper = step.sign;
  sign.done = step.done;
  guardless.push_back(sign);
}

// The steps without the guards of their sums (see CompiledExpression::Guardless): each step
// knows the work counted before it; a sign on a Leave stays as a Signed step. None when a step
// fails, throws or is no arithmetic step.
void LeaveOutGuards(CompiledExpression::Parts& compiled) {
  int depth = 0;
  long work = 0;
  for (const CompiledStep& step : compiled.Steps) {
    CompiledStep kept = step;
    kept.done = static_cast<std::uint32_t>(work);
    switch (step.op) {
      case Op::Enter:
        if (step.sign != 0) {
          compiled.Guardless.clear();
          return;
        }
        for (std::size_t k = 0; k < step.count; ++k) {
          work += static_cast<long>(compiled.Works[static_cast<std::size_t>(step.node) + k]) + 1;
        }
        depth += static_cast<int>(step.count);
        compiled.Nesting = std::max(compiled.Nesting, depth);
        continue;
      case Op::Leave:
        --depth;
        if (step.sign == 0) continue;
        kept.op = Op::Signed;
        kept.oper = step.sign;
        kept.sign = 0;
        break;
      case Op::Fail:
      case Op::TooDeep:
      case Op::Test:
      case Op::Group:
      case Op::Relate:
      case Op::Negate:
      case Op::Verdict:
        compiled.Guardless.clear();
        return;
      default:
        break;
    }
    Keep(compiled.Guardless, kept);
  }
  // Beyond this the guards' own bound is reached first; their steps then count it.
  if (work > kMaxEvaluationWork || compiled.StackDepth >= kGuardlessDepth) {
    compiled.Guardless.clear();
    return;
  }
  compiled.Work = work;
  // A sign after the last step is the expression's last operation.
  if (compiled.Guardless.size() > 1 && compiled.Guardless.back().op == Op::Signed) {
    compiled.FinalSign = compiled.Guardless.back().oper;
    compiled.Guardless.pop_back();
  }
  compiled.ReadsNoName =
      !compiled.Guardless.empty() &&
      std::none_of(compiled.Guardless.begin(), compiled.Guardless.end(),
                   [](const CompiledStep& step) { return step.node >= 0 && step.ReadsNode(); });
}

}  // namespace

CompiledExpression::Parts CompileExpression(InterpreterContext& context, TextView text) {
  CompiledExpression::Parts compiled;
  Compiler compiler(context, compiled);
  compiled.Root = compiler.Sum(text);
  Flattener(compiled).Node(compiled.Root);
  // The root's own leaving is the evaluation's end, which puts the nesting back.
  if (compiled.Steps.back().op == Op::Leave && compiled.Steps.back().sign == 0) {
    compiled.Steps.pop_back();
  }
  compiled.StackDepth = StackDepthOf(compiled.Steps);
  LeaveOutGuards(compiled);
  return compiled;
}

namespace {

std::size_t RoundUp(std::size_t bytes, std::size_t alignment) {
  return (bytes + alignment - 1) / alignment * alignment;
}

}  // namespace

CompiledExpression::CompiledExpression(Parts&& parts, CompiledArena& arena)
    : Root(parts.Root),
      StackDepth(parts.StackDepth),
      Nesting(parts.Nesting),
      Work(parts.Work),
      FinalSign(parts.FinalSign),
      Guarded(!parts.ReadsNoName),
      ReadsNoName(parts.ReadsNoName),
      Arguments(std::move(parts.Arguments)),
      Conditions(std::move(parts.Conditions)) {
  static_assert(std::is_trivially_copyable_v<CompiledStep> && alignof(CompiledStep) >= 8 &&
                std::is_trivially_copyable_v<CompiledOperand> &&
                alignof(CompiledNode) >= alignof(CompiledStep) &&
                alignof(CompiledNode) <= CompiledArena::kAlignment);
  const std::size_t guardlessAt = parts.Steps.size() * sizeof(CompiledStep);
  const std::size_t workAt = guardlessAt + parts.Guardless.size() * sizeof(CompiledStep);
  const std::size_t operandAt = workAt + parts.Works.size() * sizeof(std::size_t);
  std::size_t operandCount = 0;
  for (const auto& operands : parts.Operands) operandCount += operands.size();
  const std::size_t nodeAt =
      RoundUp(operandAt + operandCount * sizeof(CompiledOperand), alignof(CompiledNode));
  const std::size_t textAt = nodeAt + parts.Nodes.size() * sizeof(CompiledNode);
  std::size_t characters = 0;
  for (const Text& text : parts.Texts) characters += text.size();
  auto* const block = static_cast<std::byte*>(
      arena.Allocate(textAt + characters * sizeof(char32_t), alignof(CompiledNode)));
  auto* const steps = reinterpret_cast<CompiledStep*>(block);
  std::uninitialized_copy(parts.Steps.begin(), parts.Steps.end(), steps);
  Steps = {steps, parts.Steps.size()};
  auto* const guardless = reinterpret_cast<CompiledStep*>(block + guardlessAt);
  std::uninitialized_copy(parts.Guardless.begin(), parts.Guardless.end(), guardless);
  Guardless = {guardless, parts.Guardless.size()};
  if (Guardless.size() == 1 && (Guardless[0].op == Op::Push || Guardless[0].op == Op::Operand ||
                                Guardless[0].op == Op::SignedOperand)) {
    OneRead = &Guardless[0];
  }
  auto* const works = reinterpret_cast<std::size_t*>(block + workAt);
  std::uninitialized_copy(parts.Works.begin(), parts.Works.end(), works);
  Works = {works, parts.Works.size()};
  auto* const nodes = reinterpret_cast<CompiledNode*>(block + nodeAt);
  std::uninitialized_move(parts.Nodes.begin(), parts.Nodes.end(), nodes);
  Nodes = {nodes, parts.Nodes.size()};
  auto* operand = reinterpret_cast<CompiledOperand*>(block + operandAt);
  for (std::size_t n = 0; n < Nodes.size(); ++n) {
    const std::vector<CompiledOperand>& operands = parts.Operands[n];
    Nodes[n].operands = {operand, operands.size()};
    operand = std::uninitialized_copy(operands.begin(), operands.end(), operand);
  }
  // Each node's text moves behind the nodes (a node names at most one of them).
  auto* next = reinterpret_cast<char32_t*>(block + textAt);
  for (CompiledNode& node : Nodes) {
    if (node.text.empty()) {
      node.text = TextView();
      continue;
    }
    next = std::copy(node.text.begin(), node.text.end(), next);
    node.text = TextView(next - node.text.size(), node.text.size());
  }
  const auto readsOne = [](const CompiledStep& step) {
    return step.op == Op::Push || step.op == Op::Operand;
  };
  const auto appliesOne = [](const CompiledStep& step) {
    return step.sign == 0 && (step.op == Op::AddValue || step.op == Op::SubtractValue ||
                              step.op == Op::MultiplyValue || step.op == Op::DivideValue ||
                              step.op == Op::ApplyOperand);
  };
  if ((Steps.size() == 2 || Steps.size() == 3) && Steps[0].op == Op::Enter && Steps[0].count == 1 &&
      Steps[0].sign == 0 && readsOne(Steps[1]) && (Steps.size() == 2 || appliesOne(Steps[2]))) {
    Shape = Form::Short;
  }
}

CompiledExpression::~CompiledExpression() { std::destroy(Nodes.begin(), Nodes.end()); }

const std::vector<Text>& CompiledExpression::ArgumentsOf(const CompiledNode& node) const {
  static const std::vector<Text> kNone;
  return node.arguments < 0 ? kNone : Arguments[static_cast<std::size_t>(node.arguments)];
}

}  // namespace bromwich
