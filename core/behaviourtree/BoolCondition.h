#pragma once
// Chooses by a boolean: the value handed along the graph, or, with a
// blackboard key, the value stored under it. Anything that is not a boolean
// (or no value at all) gives Error.

#include <string>

#include "core/behaviourtree/ConditionNode.h"

namespace Quillon::BehaviourTree {

class BoolCondition : public ConditionNode {
 public:
  enum class Results : int32_t { True = 0, False = 1, Error = 2 };

  std::string blackboardKey;
  Results _commands = Results::Error;

  ConditionResult PossibleResults() const override { return _commands; }
  ConditionResult OnEvaluate(const Value& input) override;

  void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace Quillon::BehaviourTree
