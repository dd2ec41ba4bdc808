#include "rewards/steps/LeveledUpSelector.h"

#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "rewards/steps/RewardSteps.h"

ENGINE_REGISTER_TYPE(LeveledUpSelector, Quillon::BehaviourTree::ConditionNode);
ENGINE_REGISTER_ENUM(LeveledUpSelector::Results, True, False, Error);

Quillon::BehaviourTree::ConditionResult LeveledUpSelector::OnEvaluate(const Quillon::BehaviourTree::Value&) {
  try {
    return Reward::Steps::ReadBool(Blackboard(), "levelUp") ? Results::True : Results::False;
  } catch (const Quillon::BehaviourTree::BlackBoardError& error) {
    engine::Debug::LogError(std::string("LeveledUpSelector: ") + error.what());
    return Results::Error;
  }
}
