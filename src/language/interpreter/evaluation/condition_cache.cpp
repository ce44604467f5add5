/*
 * Serves a condition's compiled form from a map keyed by text; a miss compiles before storing, so
 * a compile that throws leaves no entry behind.
 */
#include "language/interpreter/evaluation/condition_cache.h"

#include "language/interpreter/evaluation/compiled_condition.h"

namespace bromwich {

CompiledConditionPtr ConditionCache::Get(InterpreterContext& context, TextView text) {
  if (const auto found = conditions_.find(text); found != conditions_.end()) return found->second;
  if (conditions_.size() >= kCapacity) conditions_.clear();
  CompiledConditionPtr compiled = CompileCondition(context, text);
  conditions_.emplace(Text(text), compiled);
  return compiled;
}

}  // namespace bromwich
