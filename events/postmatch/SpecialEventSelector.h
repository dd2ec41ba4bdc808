#pragma once
// Routes the reward sequence into the event step or around it, by what the
// reward page wrote for this match.

#include <cstdint>

#include "core/behaviourtree/ConditionNode.h"

class SpecialEventSelector : public Quillon::BehaviourTree::ConditionNode {
 public:
  enum class Results : int32_t { InSpecialEvent = 0, NoSpecialEvent = 1, Error = 2 };

  Quillon::BehaviourTree::ConditionResult PossibleResults() const override { return Results::InSpecialEvent; }
  // "shouldShowSpecial": true gives InSpecialEvent, false NoSpecialEvent; missing or not a bool, Error.
  Quillon::BehaviourTree::ConditionResult OnEvaluate(const Quillon::BehaviourTree::Value& input) override;
};
