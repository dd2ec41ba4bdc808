#pragma once
// Branches the reward sequence by the player's level against a level set in the data.

#include <cstdint>

#include "core/behaviourtree/ConditionNode.h"

class PlayerLevelSelector : public Quillon::BehaviourTree::ConditionNode {
 public:
  enum class Check : int32_t { GreaterThan = 0, LessThan = 1, EqualTo = 2 };
  enum class Results : int32_t { True = 0, False = 1 };

  int32_t levelCheck = 0;
  Check _check = Check::GreaterThan;
  Results _commands = Results::True;

  Quillon::BehaviourTree::ConditionResult PossibleResults() const override { return _commands; }
  // Throws std::out_of_range for a comparison it does not know.
  Quillon::BehaviourTree::ConditionResult OnEvaluate(const Quillon::BehaviourTree::Value& input) override;

  void Fields(engine::FieldVisitor& visitor) override;
};
