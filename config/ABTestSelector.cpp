/*
 * Maps the player's group text to a branch and keeps the last real group in _groups, which
 * PossibleResults reports.
 */
#include "config/ABTestSelector.h"

#include "config/ReroraABTests.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ABTestSelector, Quillon::BehaviourTree::ConditionNode);
ENGINE_REGISTER_ENUM(ABTestSelector::Groups, Control, A, B, C, D, GroupFail);

Quillon::BehaviourTree::ConditionResult ABTestSelector::OnEvaluate(const Quillon::BehaviourTree::Value&) {
  ReroraABTests* tests = ReroraABTests::Instance();
  const std::string group = tests ? tests->GetGroupForAbTest(abTestName) : std::string();
  if (group.empty()) return Groups::GroupFail;
  // The order must match the Groups values, as the index is cast to the enum: both "B" and "2"
  // give 2.
  static const char* kNames[] = {"Control", "A", "B", "C", "D", "GroupFail"};
  for (int32_t i = 0; i < 6; ++i) {
    if (group == kNames[i] || group == std::to_string(i)) {
      // Returns before the store, so a failed lookup leaves _groups as it was.
      if (i == static_cast<int32_t>(Groups::GroupFail)) return Groups::GroupFail;
      _groups = static_cast<Groups>(i);
      return _groups;
    }
  }
  return Groups::GroupFail;
}

void ABTestSelector::Fields(engine::FieldVisitor& visitor) {
  ConditionNode::Fields(visitor);
  visitor.Field("abTestName", abTestName);
}
