#pragma once
// Branches the post-match sequence on whether the running event is a knockout cup.

#include <cstdint>

#include "core/behaviourtree/ConditionNode.h"

class KnockoutCupSelector : public Quillon::BehaviourTree::ConditionNode {
 public:
  enum class Results : int32_t { True = 0, False = 1, Error = 2 };

  Results _commands = Results::True;

  Quillon::BehaviourTree::ConditionResult PossibleResults() const override { return _commands; }
  Quillon::BehaviourTree::ConditionResult OnEvaluate(const Quillon::BehaviourTree::Value& input) override;
};
