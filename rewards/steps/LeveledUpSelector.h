#pragma once
// Branches the reward sequence by whether the match raised the player's level.

#include <cstdint>

#include "core/behaviourtree/ConditionNode.h"

class LeveledUpSelector : public Quillon::BehaviourTree::ConditionNode {
 public:
  enum class Results : int32_t { True = 0, False = 1, Error = 2 };

  Results _commands = Results::True;

  Quillon::BehaviourTree::ConditionResult PossibleResults() const override { return _commands; }
  Quillon::BehaviourTree::ConditionResult OnEvaluate(const Quillon::BehaviourTree::Value& input) override;
};
