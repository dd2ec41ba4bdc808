/*
 * Turns the blackboard key "levelUp" into a branch of the reward tree. A key that cannot be read
 * is logged and becomes the Error branch, so the tree can route the failure.
 */
#include "rewards/steps/LeveledUpSelector.h"

#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "rewards/steps/RewardSteps.h"

ENGINE_REGISTER_TYPE(LeveledUpSelector, Quillon::BehaviourTree::ConditionNode);
// Several selectors name their outcomes Results: each registers under its own name.
[[maybe_unused]] static const bool kLeveledUpSelectorResultsRegistered = (engine::TypeRegistry::Instance().RegisterEnum<LeveledUpSelector::Results>(
    "LeveledUpSelector.Results", {{"True", LeveledUpSelector::Results::True}, {"False", LeveledUpSelector::Results::False}, {"Error", LeveledUpSelector::Results::Error}}), true);

Quillon::BehaviourTree::ConditionResult LeveledUpSelector::OnEvaluate(const Quillon::BehaviourTree::Value&) {
  // Blackboard errors alone are handled here; an exception of another type passes on to the
  // caller.
  try {
    return Reward::Steps::ReadBool(Blackboard(), "levelUp") ? Results::True : Results::False;
  } catch (const Quillon::BehaviourTree::BlackBoardError& error) {
    engine::Debug::LogError(std::string("LeveledUpSelector: ") + error.what());
    return Results::Error;
  }
}
