#pragma once
// A behaviour-tree condition that branches by the player's group of one A/B
// test: groups named Control, A, B, C or D (or their numbers) pick that
// branch; no group, or any other group, gives GroupFail.

#include <cstdint>
#include <string>

#include "core/behaviourtree/ConditionNode.h"

class ABTestSelector : public Quillon::BehaviourTree::ConditionNode {
 public:
  enum class Groups : int32_t { Control = 0, A = 1, B = 2, C = 3, D = 4, GroupFail = 5 };

  std::string abTestName;
  Groups _groups = Groups::Control;

  Quillon::BehaviourTree::ConditionResult PossibleResults() const override { return _groups; }
  Quillon::BehaviourTree::ConditionResult OnEvaluate(const Quillon::BehaviourTree::Value& input) override;

  void Fields(engine::FieldVisitor& visitor) override;
};
