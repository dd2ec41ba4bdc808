/*
 * Picks the reward sequence's bag branch from a blackboard flag and the bag manager's state. The
 * order of the checks sets their priority: showBagDone beats the manager's state, and
 * WhouldWonTimedBag beats a bag held in lastBagWon.
 */
#include "rewards/steps/BagSelector.h"

#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "rewards/TimedBagManager.h"
#include "rewards/steps/RewardSteps.h"

ENGINE_REGISTER_TYPE(BagSelector, Quillon::BehaviourTree::ConditionNode);
// Several selectors name their outcomes Results: each registers under its own name.
[[maybe_unused]] static const bool kBagSelectorResultsRegistered = (engine::TypeRegistry::Instance().RegisterEnum<BagSelector::Results>(
    "BagSelector.Results", {{"bagWon", BagSelector::Results::bagWon}, {"bagsFull", BagSelector::Results::bagsFull}, {"opponentWon", BagSelector::Results::opponentWon}, {"Error", BagSelector::Results::Error}}), true);

Quillon::BehaviourTree::ConditionResult BagSelector::OnEvaluate(const Quillon::BehaviourTree::Value&) {
  try {
    if (Reward::Steps::ReadBool(Blackboard(), "showBagDone")) return Results::opponentWon;
    const TimedBagManager* bags = TimedBagManager::Instance();
    if (bags != nullptr && bags->WhouldWonTimedBag) return Results::bagsFull;
    // A missing manager is treated like a missing bag.
    if (bags == nullptr || !bags->lastBagWon) return Results::bagsFull;
    return Results::bagWon;
  } catch (const Quillon::BehaviourTree::BlackBoardError& error) {
    engine::Debug::LogError(std::string("BagSelector: ") + error.what());
    return Results::Error;
  }
}
