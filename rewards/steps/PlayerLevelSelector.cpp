/*
 * Compares the player's level with a configured one and picks the True or False branch. The level
 * and the kind of comparison are both exposed through Fields, and the level is read afresh at each
 * evaluation.
 */
#include "rewards/steps/PlayerLevelSelector.h"

#include <stdexcept>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"

ENGINE_REGISTER_TYPE(PlayerLevelSelector, Quillon::BehaviourTree::ConditionNode);
// The comma expression runs the registration during static initialization and yields true; the
// constant exists just to trigger it.
[[maybe_unused]] static const bool kPlayerLevelSelectorCheckRegistered = (engine::TypeRegistry::Instance().RegisterEnum<PlayerLevelSelector::Check>(
    "PlayerLevelSelector.Check", {{"GreaterThan", PlayerLevelSelector::Check::GreaterThan}, {"LessThan", PlayerLevelSelector::Check::LessThan}, {"EqualTo", PlayerLevelSelector::Check::EqualTo}}), true);
// Several selectors name their outcomes Results: each registers under its own name.
[[maybe_unused]] static const bool kPlayerLevelSelectorResultsRegistered = (engine::TypeRegistry::Instance().RegisterEnum<PlayerLevelSelector::Results>(
    "PlayerLevelSelector.Results", {{"True", PlayerLevelSelector::Results::True}, {"False", PlayerLevelSelector::Results::False}}), true);

void PlayerLevelSelector::Fields(engine::FieldVisitor& visitor) {
  ConditionNode::Fields(visitor);
  visitor.Field("levelCheck", levelCheck);
  visitor.Field("_check", _check);
}

Quillon::BehaviourTree::ConditionResult PlayerLevelSelector::OnEvaluate(const Quillon::BehaviourTree::Value&) {
  PlayerData* player = PlayerData::Instance();
  // Without player data the level is 0, so LessThan 5 holds and GreaterThan 0 does not.
  const int32_t level = player != nullptr ? player->userData.level() : 0;
  bool holds = false;
  switch (_check) {
    // Both inequalities are strict: at level 5 with levelCheck 5, EqualTo is the one comparison
    // that holds.
    case Check::GreaterThan: holds = level > levelCheck; break;
    case Check::LessThan: holds = level < levelCheck; break;
    case Check::EqualTo: holds = level == levelCheck; break;
    // An enum can hold an integer outside its named values; such a value stops here instead of
    // silently taking the False branch.
    default: throw std::out_of_range("PlayerLevelSelector: unknown comparison");
  }
  return holds ? Results::True : Results::False;
}
