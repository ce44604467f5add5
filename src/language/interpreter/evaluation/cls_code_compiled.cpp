// Evaluation of a compiled expression on a page. Each node takes the steps the evaluation from
// the text takes at the same point (the tests' reference), in the same order: the nesting
// guard of every sum, the operands before a failing cut, a Function page tried before a primary.

#include <array>
#include <cassert>
#include <cstddef>
#include <vector>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/evaluation/builtin_functions.h"
#include "language/interpreter/evaluation/compiled_condition.h"
#include "language/interpreter/evaluation/compiled_expression.h"
#include "language/interpreter/evaluation/guardless_steps.h"
#include "language/interpreter/evaluation/matrix_functions.h"
#include "language/interpreter/evaluation/nesting_guard.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/apply_operator.h"
#include "language/text/fault.h"

namespace bromwich {

namespace {

using Kind = CompiledNode::Kind;

// The subscripts of a compiled variable read.
class CompiledSubscripts : public ClsCode::SubscriptSource {
 public:
  CompiledSubscripts(ClsCode& page, const CompiledExpression& expression, const CompiledNode& node,
                     bool (ClsCode::*evaluate)(const CompiledExpression&, int, ComplexValue&))
      : page_(page), expression_(expression), node_(node), evaluate_(evaluate) {}
  bool Evaluate(int k, ComplexValue& value) override {
    const int subscript = node_.subscripts[k == 0 ? 0 : 1];
    // A subscript not written is read as the text "0", as from the text.
    if (subscript < 0) return page_.EvaluateSum(U"0", value);
    return (page_.*evaluate_)(expression_, subscript, value);
  }

 private:
  ClsCode& page_;
  const CompiledExpression& expression_;
  const CompiledNode& node_;
  bool (ClsCode::*evaluate_)(const CompiledExpression&, int, ComplexValue&);
};

}  // namespace

// Inline in the loops of EvaluateCompiled: most operands end here.
// With `settled` names every term read here names no page and every variable's location holds.
[[gnu::always_inline]] inline bool ClsCode::EvaluateOperand(const CompiledExpression& expression,
                                                            int index, ComplexValue& value,
                                                            bool& settled) {
  const CompiledNode* node = &expression.Nodes[static_cast<std::size_t>(index)];
  if (node->kind == Kind::Term) {
    // A term whose name is known to name no Function page is its primary.
    if (!settled && (node->page || !context_->StillHolds(node->stamp, this))) {
      return EvaluateCompiled(expression, index, value);  // unsettled: nothing to tell
    }
    index = node->child;
    node = &expression.Nodes[static_cast<std::size_t>(index)];
  }
  switch (node->kind) {
    case Kind::Literal:
      value = node->value;
      return true;
    case Kind::Constant:
      if (node->random) break;
      value = node->value;
      return true;
    case Kind::Variable:
      // A scalar memory is its element 0 whatever subscripts were written.
      if (node->location.From == VariableLocation::Source::Memory &&
          (settled || context_->StillHolds(node->stamp, this))) {
        const MemoryRecord& memory =
            node->location.Owner->memories_[static_cast<std::size_t>(node->location.Index)];
        if (memory.Type == MemoryType::Scalar && !memory.Values.empty()) {
          value = memory.Values[0];
          return true;
        }
      }
      break;
    default:
      break;
  }
  const bool ok = EvaluateCompiled(expression, index, value);
  settled = settled && context_->StillHolds(expression.Settled, this);
  return ok;
}

namespace {

// A node looked up again no longer holds what the expression was settled under: another page
// evaluating the same text (a Function page called from it) may have looked it up for itself.
void Unsettle(const CompiledExpression& expression) { expression.Settled = LookupStamp{}; }

// Every name that the steps read (the terms of steps with a value, the operands and the
// variables under operand terms) was found under the current stamp, none naming a page.
bool NamesSettle(const CompiledExpression& expression, const InterpreterContext& context,
                 const ClsCode* page) {
  const auto found = [&](int index) {
    const CompiledNode& node = expression.Nodes[static_cast<std::size_t>(index)];
    if (node.kind != Kind::Term && node.kind != Kind::Variable) return true;
    return !node.page && context.StillHolds(node.stamp, page);
  };
  for (const CompiledStep& step : expression.Steps) {
    if (step.node < 0 || !step.ReadsNode()) continue;
    const CompiledNode& node = expression.Nodes[static_cast<std::size_t>(step.node)];
    if (!found(step.node) || (node.kind == Kind::Term && !found(node.child))) return false;
  }
  return true;
}

// The root's guard of a short expression, entered and left again at once as the loop over the
// steps would: the depth bound checked, the work counted (and kept).
[[gnu::always_inline]] inline void PassRootGuard(InterpreterContext& context,
                                                 const CompiledExpression& expression) {
  const int evaluationDepth = context.EvaluationDepth;
  const int expressionDepth = context.ExpressionDepth;
  if (evaluationDepth >= kMaxEvaluationDepth) [[unlikely]] {
    NestingBoundReached(context, evaluationDepth, expressionDepth, context.EvaluationWork,
                        "nesting too deep");
  }
  const long work = (expressionDepth == 0 ? 0 : context.EvaluationWork) +
                    static_cast<long>(expression.Works[0]) + 1;
  if (work > kMaxEvaluationWork) [[unlikely]] {
    NestingBoundReached(context, evaluationDepth, expressionDepth, work, "expression too complex");
  }
  context.EvaluationWork = work;
}

// The value a step of a short expression reads, where it needs no evaluation: its literal (a name
// standing for one only while settled) or a settled scalar memory's element 0. False: the steps
// must be taken.
[[gnu::always_inline]] inline bool ReadInPlace(const CompiledStep& step, bool settled,
                                               ComplexValue& value) {
  using Op = CompiledStep::Op;
  if (step.op != Op::Operand && step.op != Op::ApplyOperand) {
    value = step.value;
    return step.node < 0 || settled;
  }
  if (!settled || !step.direct) return false;
  value = *step.direct;
  return true;
}

}  // namespace

// The element 0 of the scalar memory that a settled Operand or ApplyOperand step reads (null for
// any other read).
const ComplexValue* ClsCode::SettledScalar(const CompiledExpression& expression,
                                           const CompiledStep& step) {
  using Op = CompiledStep::Op;
  if (step.op != Op::Operand && step.op != Op::ApplyOperand && step.op != Op::SignedOperand &&
      step.op != Op::OperandApply) {
    return nullptr;
  }
  return SettledScalarOf(expression, step.node);
}

const ComplexValue* ClsCode::SettledScalarOf(const CompiledExpression& expression, int index) {
  if (index < 0) return nullptr;
  const CompiledNode* node = &expression.Nodes[static_cast<std::size_t>(index)];
  if (node->kind == CompiledNode::Kind::Term) {
    node = &expression.Nodes[static_cast<std::size_t>(node->child)];
  }
  if (node->kind != CompiledNode::Kind::Variable ||
      node->location.From != VariableLocation::Source::Memory || !node->location.Owner) {
    return nullptr;
  }
  const MemoryRecord& memory =
      node->location.Owner->memories_[static_cast<std::size_t>(node->location.Index)];
  if (memory.Type != MemoryType::Scalar || memory.Values.empty()) return nullptr;
  return &memory.Values[0];
}

bool ClsCode::RunCompiled(const CompiledExpression& expression, ComplexValue& value) {
  using Op = CompiledStep::Op;
  if (expression.Shape == CompiledExpression::Form::General) {
    return RunsGuardless(*context_, this, expression) ? RunGuardless(expression, value)
                                                      : RunSteps(expression, value);
  }
  const bool settled = context_->StillHolds(expression.Settled, this);
  const std::span<const CompiledStep> steps = expression.Steps;
  ComplexValue v, w;
  if (!ReadInPlace(steps[1], settled, v) ||
      (steps.size() == 3 && !ReadInPlace(steps[2], settled, w))) {
    return RunSteps(expression, value);
  }
  PassRootGuard(*context_, expression);
  if (steps[1].sign != 0 && !ApplySign(steps[1].sign, v)) return false;
  if (steps.size() == 3) {
    bool ok = false;
    switch (steps[2].op) {
      case Op::AddValue:
        ok = Operate<ComplexAdd>(v, w);
        break;
      case Op::SubtractValue:
        ok = Operate<ComplexSub>(v, w);
        break;
      case Op::MultiplyValue:
        ok = Operate<ComplexMul>(v, w);
        break;
      case Op::DivideValue:
        ok = Operate<ComplexDiv>(v, w);
        break;
      default:
        ok = ApplyOperator(steps[2].oper, v, w);
        break;
    }
    if (!ok) return false;
  }
  value = v;
  return true;
}

// Out of line: its frame would weigh on the short expressions of RunCompiled.
[[gnu::noinline]] bool ClsCode::RunSteps(const CompiledExpression& expression,
                                         ComplexValue& value) {
  return StepLoop<false>(expression, value, nullptr);
}

namespace {

// The operator of a step between the value under the top and the top, which it replaces.
template <typename Operation>
[[gnu::always_inline]] inline bool OnTop(ComplexValue*& below, ComplexValue& top,
                                         Operation operate) {
  ComplexValue left = *--below;
  if (!operate(left, top)) return false;
  top = left;
  return true;
}

}  // namespace

// The guardless steps once their bounds are known to hold, the work counted so far `base`: the
// work they count is stored as the guards would leave it.
[[gnu::noinline]] bool ClsCode::TakeGuardless(const CompiledExpression& expression, long base,
                                              ComplexValue& value) {
  using Op = CompiledStep::Op;
  InterpreterContext& context = *context_;
  alignas(ComplexValue) std::byte storage[kGuardlessDepth * sizeof(ComplexValue)];
  auto* const stack = reinterpret_cast<ComplexValue*>(storage);
  ComplexValue top;
  ComplexValue* below = stack;
  for (const CompiledStep& step : expression.Guardless) {
    bool ok = true;
    switch (step.op) {
      case Op::Push:
        *below++ = top;
        top = step.value;
        break;
      case Op::Operand:
        *below++ = top;
        top = *step.direct;
        break;
      case Op::SignedOperand:
        *below++ = top;
        top = *step.direct;
        ok = ApplySign(step.sign, top);
        break;
      case Op::OperandApply:
        *below++ = top;
        top = *step.direct;
        ok = (step.sign == 0 || ApplySign(step.sign, top)) &&
             ApplyInline(step.oper, top, *step.secondDirect);
        break;
      case Op::ApplyOperand:
        ok = ApplyInline(step.oper, top, *step.direct);
        break;
      case Op::Apply:
        ok = OnTop(below, top, [&step](ComplexValue& l, ComplexValue r) {
          return ApplyOperator(step.oper, l, r);
        });
        break;
      case Op::Add:
        ok = OnTop(below, top, Operate<ComplexAdd>);
        break;
      case Op::Subtract:
        ok = OnTop(below, top, Operate<ComplexSub>);
        break;
      case Op::Multiply:
        ok = OnTop(below, top, Operate<ComplexMul>);
        break;
      case Op::Divide:
        ok = OnTop(below, top, Operate<ComplexDiv>);
        break;
      case Op::Power:
        ok = OnTop(below, top, Operate<ComplexPow>);
        break;
      // An operator with a value applies its own sign.
      case Op::ApplyValue:
        ok = ApplyOperator(step.oper, top, step.value) && SignedAfter(step, top);
        break;
      case Op::AddValue:
        ok = WithValue<ComplexAdd>(step, top);
        break;
      case Op::SubtractValue:
        ok = WithValue<ComplexSub>(step, top);
        break;
      case Op::MultiplyValue:
        ok = WithValue<ComplexMul>(step, top);
        break;
      case Op::DivideValue:
        ok = WithValue<ComplexDiv>(step, top);
        break;
      case Op::PowerValue:
        ok = WithValue<ComplexPow>(step, top);
        break;
      case Op::SquareValue:
        ok = WithValue<ComplexSquareOf>(step, top);
        break;
      case Op::Replace:
        --below;
        break;
      case Op::Signed:
        ok = ApplySign(step.oper, top);
        break;
      case Op::Builtin: {
        *below++ = top;
        below -= step.count;
        if (step.node == kExpFunctionRow && step.count == 1) {
          try {
            top = ComplexExp(*below);
          } catch (const LanguageFault& fault) {
            if (fault.kind() == FaultKind::Stopped) throw;
            ok = false;
          }
          break;
        }
        // As the guards would have left it, should the function throw.
        context.EvaluationWork = base + step.done;
        ComplexValue result;  // not `top`, which stays in registers
        ok = ComputeBuiltinFunction(step.node, std::span(below, step.count), result);
        top = result;
        break;
      }
      default:  // LeaveOutGuards keeps no other step: no bounds check for the dispatch
        assert(!"a step that the guardless steps never hold");
        __builtin_unreachable();
    }
    if (!ok) [[unlikely]] {
      context.EvaluationWork = base + step.done;
      return false;
    }
  }
  context.EvaluationWork = base + expression.Work;
  if (expression.FinalSign != 0 && !ApplySign(expression.FinalSign, top)) return false;
  value = top;
  return true;
}

bool ClsCode::RunConditionSteps(const CompiledExpression& steps, ConditionReduction& reduction) {
  ComplexValue unused;
  return StepLoop<true>(steps, unused, &reduction);
}

// The loop over the steps; the steps of conditions only where `kReduces` (the loop of the
// arithmetic steps keeps its registers).
template <bool kReduces>
[[gnu::always_inline]] inline bool ClsCode::StepLoop(const CompiledExpression& expression,
                                                     ComplexValue& value,
                                                     ConditionReduction* reduction) {
  using Op = CompiledStep::Op;
  // Most expressions need a few values: raw storage, as a zeroed array would cost more than the
  // evaluation of a short expression. One slot more: the value on top goes down before a push.
  constexpr std::size_t kLocalDepth = 16;
  alignas(ComplexValue) std::byte storage[kLocalDepth * sizeof(ComplexValue)];
  std::vector<ComplexValue> large;
  ComplexValue* const stack = expression.StackDepth < kLocalDepth
                                  ? reinterpret_cast<ComplexValue*>(storage)
                                  : (large.resize(expression.StackDepth + 1), large.data());
  bool settled = !kReduces && context_->StillHolds(expression.Settled, this);
  // A failure or fault leaves the nestings entered so far, as the guards of the tree would.
  const NestingRestore restore(*context_);
  ComplexValue top;             // the value on top, kept in registers
  ComplexValue* below = stack;  // one past the values under it (stack[0] is no value)
  // The value of a step: its literal, or its term's when the names are not settled.
  const auto stepValue = [&](const CompiledStep& step, ComplexValue& v) {
    v = step.value;
    bool unsettled = false;
    return step.node < 0 || settled || EvaluateOperand(expression, step.node, v, unsettled);
  };
  const auto onTop = [&top, &below](auto operate) { return OnTop(below, top, operate); };
  // The operator of a step between the top and the step's value.
  const auto withValue = [&](const CompiledStep& step, auto operate) {
    ComplexValue right;
    return stepValue(step, right) && operate(top, right);
  };
  for (const CompiledStep& step : expression.Steps) {
    switch (step.op) {
      case Op::Push:
        *below++ = top;
        if (!stepValue(step, top)) return false;
        break;
      case Op::Operand: {
        *below++ = top;
        if (settled && step.direct) {
          top = *step.direct;
          break;
        }
        ComplexValue operand;
        if (!EvaluateOperand(expression, step.node, operand, settled)) return false;
        top = operand;
        break;
      }
      case Op::ApplyOperand: {
        ComplexValue operand;
        if (settled && step.direct) {
          if (!ApplyInline(step.oper, top, *step.direct)) return false;
          break;
        }
        if (!EvaluateOperand(expression, step.node, operand, settled) ||
            !ApplyInline(step.oper, top, operand)) {
          return false;
        }
        break;
      }
      case Op::Enter:
        EnterNestings(*context_, expression.Works.data() + step.node, step.count);
        break;
      case Op::Leave:
        LeaveNesting(*context_);
        break;
      case Op::Apply:
        if (!onTop([&step](ComplexValue& l, ComplexValue r) {
              return ApplyOperator(step.oper, l, r);
            })) {
          return false;
        }
        break;
      case Op::Add:
        if (!onTop(Operate<ComplexAdd>)) return false;
        break;
      case Op::Subtract:
        if (!onTop(Operate<ComplexSub>)) return false;
        break;
      case Op::Multiply:
        if (!onTop(Operate<ComplexMul>)) return false;
        break;
      case Op::Divide:
        if (!onTop(Operate<ComplexDiv>)) return false;
        break;
      case Op::Power:
        if (!onTop(Operate<ComplexPow>)) return false;
        break;
      case Op::ApplyValue:
        if (!withValue(step, [&step](ComplexValue& l, ComplexValue r) {
              return ApplyOperator(step.oper, l, r);
            })) {
          return false;
        }
        break;
      case Op::AddValue:
        if (!withValue(step, Operate<ComplexAdd>)) return false;
        break;
      case Op::SubtractValue:
        if (!withValue(step, Operate<ComplexSub>)) return false;
        break;
      case Op::MultiplyValue:
        if (!withValue(step, Operate<ComplexMul>)) return false;
        break;
      case Op::DivideValue:
        if (!withValue(step, Operate<ComplexDiv>)) return false;
        break;
      case Op::PowerValue:
        if (!withValue(step, Operate<ComplexPow>)) return false;
        break;
      case Op::SquareValue:
        if (!withValue(step, Operate<ComplexSquareOf>)) return false;
        break;
      case Op::Replace:
        --below;
        break;
      case Op::Signed:
        if (!ApplySign(step.oper, top)) return false;
        break;
      case Op::Builtin: {
        *below++ = top;
        below -= step.count;
        ComplexValue result;
        if (!ComputeBuiltinFunction(step.node, std::span(below, step.count), result)) {
          return false;
        }
        top = result;
        break;
      }
      case Op::Fail:
      case Op::SignedOperand:  // guardless steps only
      case Op::OperandApply:
        return false;
      case Op::TooDeep:
        ThrowTooDeep();
      case Op::Test:
        if constexpr (kReduces) {
          ComplexValue operand;
          if (!RunCompiled(*expression.Tests[static_cast<std::size_t>(step.node)], operand)) {
            return false;
          }
          reduction->Push(operand, ConditionTruth(operand));
        }
        break;
      case Op::Group:
        if constexpr (kReduces) {
          if (!ReduceGroup(*expression.Groups[static_cast<std::size_t>(step.node)], *reduction)) {
            return false;
          }
        }
        break;
      case Op::Relate:
        if constexpr (kReduces) {
          bool x = false, y = false;
          const ComplexValue left = reduction->Pop(x);
          const ComplexValue right = reduction->Pop(y);
          const ComplexValue d = ComplexSub(left, right);
          reduction->Push(d, OperatorTruth(static_cast<ConditionOperator>(step.oper), d, x, y));
        }
        break;
      case Op::Negate:
        if constexpr (kReduces) reduction->Negate();
        break;
      case Op::Verdict:
        if constexpr (kReduces) {
          reduction->Pop(reduction->truth);
          return true;
        }
        break;
    }
    if constexpr (!kReduces) {
      if (step.sign != 0 && !ApplySign(step.sign, top)) return false;
    }
  }
  if (!settled && NamesSettle(expression, *context_, this)) {
    expression.Settled = context_->StampFor(this);
    for (const CompiledStep& step : expression.Steps) step.direct = SettledScalar(expression, step);
    expression.Guarded = expression.Guardless.empty();
    for (const CompiledStep& step : expression.Guardless) {
      step.direct = SettledScalar(expression, step);
      if (step.op == Op::OperandApply) {
        step.secondDirect = SettledScalarOf(expression, step.second);
        if (!step.secondDirect) expression.Guarded = true;
      }
      const bool reads = step.op == Op::Operand || step.op == Op::ApplyOperand ||
                         step.op == Op::SignedOperand || step.op == Op::OperandApply;
      if (reads && !step.direct) expression.Guarded = true;
    }
  }
  value = top;
  return true;
}

bool ClsCode::EvaluateCompiled(const CompiledExpression& expression, int index,
                               ComplexValue& value) {
  const auto operand = [this, &expression](int n, ComplexValue& v) {
    bool settled = false;
    return EvaluateOperand(expression, n, v, settled);
  };
  const CompiledNode& node = expression.Nodes[static_cast<std::size_t>(index)];
  switch (node.kind) {
    case Kind::Fail:
      return false;
    case Kind::Sum: {
      NestingGuard guard(*context_, node.work);
      ComplexValue sum;
      for (const CompiledOperand& o : node.operands) {
        ComplexValue v;
        if (!operand(o.node, v)) return false;
        if (!ApplyOperator(o.op, sum, v)) return false;
      }
      if (node.end == SplitEnd::TooDeep) ThrowTooDeep();
      if (node.end == SplitEnd::Fails) return false;
      value = sum;
      return true;
    }
    case Kind::Level: {
      ComplexValue result;
      for (const CompiledOperand& o : node.operands) {
        ComplexValue v;
        if (!operand(o.node, v)) return false;
        if (o.op == 0) {
          result = v;
        } else if (!ApplyOperator(o.op, result, v)) {
          return false;
        }
      }
      if (node.end != SplitEnd::Complete) return false;
      value = result;
      return true;
    }
    default:
      return EvaluateCompiledTerm(expression, index, value);
  }
}

// The nodes below the "^" level, kept out of EvaluateCompiled so that its loops stay small.
[[gnu::noinline]] bool ClsCode::EvaluateCompiledTerm(const CompiledExpression& expression,
                                                     int index, ComplexValue& value) {
  const auto operand = [this, &expression](int n, ComplexValue& v) {
    bool settled = false;
    return EvaluateOperand(expression, n, v, settled);
  };
  const CompiledNode& node = expression.Nodes[static_cast<std::size_t>(index)];
  switch (node.kind) {
    case Kind::Fail:
      return false;
    case Kind::Sum:
    case Kind::Level:
      return EvaluateCompiled(expression, index, value);
    case Kind::Builtin: {
      std::array<ComplexValue, 2> arguments{};
      std::size_t count = 0;
      for (const CompiledOperand& o : node.operands) {
        if (!operand(o.node, arguments[count])) return false;
        ++count;
      }
      if (node.end != SplitEnd::Complete) return false;
      return ComputeBuiltinFunction(node.row, std::span(arguments.data(), count), value);
    }
    case Kind::Boolean: {
      bool truth = false;
      auto& condition = expression.Conditions[static_cast<std::size_t>(node.child)];
      if (!condition) condition = context_->Conditions.Get(*context_, node.text);
      if (!EvaluateCondition(*condition, truth)) return false;
      value = ComplexValue{truth ? 1.0 : 0.0, 0.0};
      return true;
    }
    case Kind::Matrix: {
      NestingGuard guard(*context_, node.work);
      return CallMatrixFunction(*this, node.row, node.text, value);
    }
    case Kind::Term: {
      if (!context_->StillHolds(node.stamp, this)) {
        // Without another page the name is not read (it lies further into the node).
        node.page =
            context_->HasPageOtherThan(this) ? context_->FindPage(node.text, 0, this) : nullptr;
        node.stamp = context_->StampFor(this);
        Unsettle(expression);
      }
      ClsCode* const callee = node.page;
      if (callee && CallPageWithArguments(*callee, expression.ArgumentsOf(node), value)) {
        return true;
      }
      return operand(node.child, value);
    }
    case Kind::Literal:
      value = node.value;
      return true;
    case Kind::Constant:
      value = node.random ? ConstantValue(*context_, node.row) : node.value;
      return true;
    case Kind::Variable: {
      if (!context_->StillHolds(node.stamp, this)) {
        node.location = LocateVariable(node.text);
        node.stamp = context_->StampFor(this);
        Unsettle(expression);
      }
      CompiledSubscripts subscripts(*this, expression, node, &ClsCode::EvaluateCompiled);
      return ReadFoundVariable(DescribeVariable(node.location), subscripts, value);
    }
  }
  return false;
}

}  // namespace bromwich
