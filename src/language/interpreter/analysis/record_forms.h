#pragma once
// The compiled forms that the analysed records hold, by name only: what they are is in
// held_expression.h and compiled_condition.h, which only the pages that compile and run them read.

#include <memory>

namespace bromwich {

class CompiledCondition;
class HeldExpression;

// An expression or condition compiled once the page's analysis is done (CompileRecords).
using ExpressionForm = std::shared_ptr<const HeldExpression>;
using ConditionForm = std::shared_ptr<const CompiledCondition>;

}  // namespace bromwich
