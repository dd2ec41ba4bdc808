#pragma once
// Whether the reward sequence shows the season points of the match: only
// when the match earned some.

#include <cstdint>

#include "core/behaviourtree/ConditionNode.h"

class SeasonPointsSelector : public Quillon::BehaviourTree::ConditionNode {
 public:
  enum class Results : int32_t { SeasonActive = 0, SeasonInactive = 1, Error = 2 };

  Results _commands = Results::SeasonActive;

  Quillon::BehaviourTree::ConditionResult PossibleResults() const override { return _commands; }
  Quillon::BehaviourTree::ConditionResult OnEvaluate(const Quillon::BehaviourTree::Value& input) override;
};
