// Evaluation of a compiled expression on a page. Each node takes the steps the evaluation from
// the text takes at the same point (cls_code_expression.cpp), in the same order: the nesting
// guard of every sum, the operands before a failing cut, a Function page tried before a primary.

#include <array>

#include "language/interpreter/builtin_functions.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/compiled_expression.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/matrix_functions.h"
#include "language/interpreter/nesting_guard.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/apply_operator.h"

namespace bromwich {

namespace {

using Kind = CompiledNode::Kind;

// The subscripts of a compiled variable read.
class CompiledSubscripts : public ClsCode::SubscriptSource {
 public:
  // Holds references only, so it must not outlive the page, expression and node it was built from.
  CompiledSubscripts(ClsCode& page, const CompiledExpression& expression, const CompiledNode& node,
                     bool (ClsCode::*evaluate)(const CompiledExpression&, int, ComplexValue&))
      : page_(page), expression_(expression), node_(node), evaluate_(evaluate) {}
  // Runs only when ReadFoundVariable asks for a subscript, so a scalar or a bound element
  // evaluates none.
  bool Evaluate(int k, ComplexValue& value) override {
    return (page_.*evaluate_)(expression_, node_.subscripts[k == 0 ? 0 : 1], value);
  }

 private:
  ClsCode& page_;
  const CompiledExpression& expression_;
  const CompiledNode& node_;
  bool (ClsCode::*evaluate_)(const CompiledExpression&, int, ComplexValue&);
};

}  // namespace

// Inline in the loops of EvaluateCompiled: most operands end here.
[[gnu::always_inline]] inline bool ClsCode::EvaluateOperand(const CompiledExpression& expression,
                                                            int index, ComplexValue& value) {
  const CompiledNode* node = &expression.Nodes[static_cast<std::size_t>(index)];
  if (node->kind == Kind::Term) {
    // A term whose name is known to name no Function page is its primary.
    if (node->page || !context_->StillHolds(node->stamp, this)) {
      // Either a page is cached or the stamp is out of date; the Term node itself is passed on so
      // that EvaluateCompiledTerm renews a stale lookup and tries the page.
      return EvaluateCompiled(expression, index, value);
    }
    // The index moves along with the node, so the fallback at the end evaluates the child instead
    // of looking at the term again.
    index = node->child;
    node = &expression.Nodes[static_cast<std::size_t>(index)];
  }
  switch (node->kind) {
    case Kind::Literal:
      value = node->value;
      return true;
    case Kind::Constant:
      // A random constant has to be computed anew on each read, so its stored value is not used.
      if (node->random) break;
      value = node->value;
      return true;
    case Kind::Variable:
      // A scalar memory is its element 0 whatever subscripts were written.
      if (node->location.From == VariableLocation::Source::Memory &&
          context_->StillHolds(node->stamp, this)) {
        // Owner and Index may be followed only because the stamp still holds; once memories
        // change, a cached index could name another memory.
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
  return EvaluateCompiled(expression, index, value);
}

bool ClsCode::EvaluateCompiled(const CompiledExpression& expression, int index,
                               ComplexValue& value) {
  const auto operand = [this, &expression](int n, ComplexValue& v) {
    return EvaluateOperand(expression, n, v);
  };
  const CompiledNode& node = expression.Nodes[static_cast<std::size_t>(index)];
  switch (node.kind) {
    case Kind::Fail:
      return false;
    case Kind::Sum: {
      // The guard lives until the case ends, so it covers the evaluation of every operand nested
      // in this sum.
      NestingGuard guard(*context_, node.work);
      ComplexValue sum;
      for (const CompiledOperand& o : node.operands) {
        ComplexValue v;
        if (!operand(o.node, v)) return false;
        // The first operand also goes through its operator, starting from zero: -2+5 runs 0-2 =
        // -2, then -2+5 = 3.
        if (!ApplyOperator(o.op, sum, v)) return false;
      }
      // The outcome of the cut is looked at after the operands, so an operand that fails or throws
      // takes effect before ThrowTooDeep.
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
        // Operator 0 marks the operand that starts the level; the rest fold from the left, so
        // 2^3^2 runs 2, 8, 64.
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
    return EvaluateOperand(expression, n, v);
  };
  const CompiledNode& node = expression.Nodes[static_cast<std::size_t>(index)];
  switch (node.kind) {
    case Kind::Fail:
      return false;
    // Sums and levels go back to EvaluateCompiled, which sends the other kinds here, so either
    // method accepts a node of any kind.
    case Kind::Sum:
    case Kind::Level:
      return EvaluateCompiled(expression, index, value);
    case Kind::Builtin: {
      // There are two places, so a Builtin node may hold at most two operands.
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
      // The condition is kept as text and evaluated on each pass; its truth becomes 1 or 0 so that
      // arithmetic can use it.
      if (!EvaluateCondition(node.text, truth)) return false;
      value = ComplexValue{truth ? 1.0 : 0.0, 0.0};
      return true;
    }
    case Kind::Matrix: {
      NestingGuard guard(*context_, node.work);
      return CallMatrixFunction(*this, node.row, node.text, value);
    }
    case Kind::Term: {
      if (!context_->StillHolds(node.stamp, this)) {
        // A lookup that finds no page is cached too: the null page with a fresh stamp is what lets
        // EvaluateOperand skip this node next time.
        node.page = context_->FindPage(node.text, 0, this);
        node.stamp = context_->StampFor(this);
      }
      ClsCode* const callee = node.page;
      // A page call that fails is not the end: the child is then read as a primary, as
      // EvaluateTerm does from text.
      if (callee && CallPageWithArguments(*callee, node.arguments, value)) return true;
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
        // What is reused is where the variable lives; a memory's element is fetched again on each
        // pass, so a new value is seen without a new search.
        node.location = LocateVariable(node.text);
        node.stamp = context_->StampFor(this);
      }
      CompiledSubscripts subscripts(*this, expression, node, &ClsCode::EvaluateCompiled);
      return ReadFoundVariable(DescribeVariable(node.location), subscripts, value);
    }
  }
  return false;
}

}  // namespace bromwich
