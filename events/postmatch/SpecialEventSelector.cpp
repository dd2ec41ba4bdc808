/*
 * A behaviour tree condition that turns the blackboard's "shouldShowSpecial" flag into one of
 * three outcomes.
 */
#include "events/postmatch/SpecialEventSelector.h"

#include <string>

#include "engine/Debug.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SpecialEventSelector, Quillon::BehaviourTree::ConditionNode);
// Several selectors name their outcomes Results: each registers under its own name.
[[maybe_unused]] static const bool kSpecialEventSelectorResultsRegistered =
    (engine::TypeRegistry::Instance().RegisterEnum<SpecialEventSelector::Results>(
         "SpecialEventSelector.Results", {{"InSpecialEvent", SpecialEventSelector::Results::InSpecialEvent},
                                          {"NoSpecialEvent", SpecialEventSelector::Results::NoSpecialEvent},
                                          {"Error", SpecialEventSelector::Results::Error}}),
     true);

// The passed value is ignored; the blackboard alone decides. Without a blackboard the outcome is
// Error, with nothing logged.
Quillon::BehaviourTree::ConditionResult SpecialEventSelector::OnEvaluate(const Quillon::BehaviourTree::Value&) {
  Quillon::BehaviourTree::BlackBoard* board = Blackboard();
  if (board == nullptr) return Results::Error;
  try {
    return board->Read<bool>("shouldShowSpecial") ? Results::InSpecialEvent : Results::NoSpecialEvent;
  } catch (const Quillon::BehaviourTree::BlackBoardError& error) {
    // A failed read is logged and becomes the Error outcome, so the tree gets a branch to follow
    // instead of an exception.
    engine::Debug::LogError(std::string("SpecialEventSelector: ") + error.what());
    return Results::Error;
  }
}
