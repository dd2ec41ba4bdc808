/*
 * Answers a behaviour tree condition by asking the events manager whether the active event is a
 * knockout cup, and registers the node and its result names with the engine.
 */
#include "events/knockout/KnockoutCupSelector.h"

#include <exception>
#include <string>

#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "events/SpecialEventsManager.h"

ENGINE_REGISTER_TYPE(KnockoutCupSelector, Quillon::BehaviourTree::ConditionNode);
// The comma expression yields true whatever RegisterEnum returns; the static exists so that the
// registration runs during static initialization.
[[maybe_unused]] static const bool kKnockoutCupSelectorResultsRegistered =
    (engine::TypeRegistry::Instance().RegisterEnum<KnockoutCupSelector::Results>(
         "KnockoutCupSelector.Results", {{"True", KnockoutCupSelector::Results::True},
                                         {"False", KnockoutCupSelector::Results::False},
                                         {"Error", KnockoutCupSelector::Results::Error}}),
     true);

Quillon::BehaviourTree::ConditionResult KnockoutCupSelector::OnEvaluate(const Quillon::BehaviourTree::Value&) {
  try {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    // A missing manager counts as False; Error is kept for exceptions.
    return events != nullptr && events->ActiveEventIsKnockoutCup() ? Results::True : Results::False;
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("KnockoutCupSelector: ") + error.what());
    return Results::Error;
  }
}
