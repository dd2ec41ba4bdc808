/*
 * Turns the points won in the match into the result that picks the reward tree's next branch.
 * Without points it writes seasonPointsDone itself, since that branch need not reach the
 * SeasonPoints node, which writes the flag otherwise. A missing season manager is thrown and
 * caught in the same method, so it ends as a logged Error result.
 */
#include "seasonpass/SeasonPointsSelector.h"

#include <exception>

#include "core/behaviourtree/BlackBoard.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "seasonpass/CorvellSeasonPassManager.h"

ENGINE_REGISTER_TYPE(SeasonPointsSelector, Quillon::BehaviourTree::ConditionNode);
// The initialiser runs the registration during static initialisation; the comma drops
// RegisterEnum's result and leaves true.
[[maybe_unused]] static const bool kSeasonPointsSelectorResultsRegistered =
    (engine::TypeRegistry::Instance().RegisterEnum<SeasonPointsSelector::Results>(
         "SeasonPointsSelector.Results", {{"SeasonActive", SeasonPointsSelector::Results::SeasonActive},
                                          {"SeasonInactive", SeasonPointsSelector::Results::SeasonInactive},
                                          {"Error", SeasonPointsSelector::Results::Error}}),
     true);

Quillon::BehaviourTree::ConditionResult SeasonPointsSelector::OnEvaluate(const Quillon::BehaviourTree::Value&) {
  try {
    const CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
    if (season == nullptr) throw std::runtime_error("no season pass component");
    if (season->SeasonPointsWon >= 1) return Results::SeasonActive;
    Blackboard()->WriteProperty("seasonPointsDone", true);
    return Results::SeasonInactive;
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("SeasonPointsSelector: ") + error.what());
    return Results::Error;
  }
}
