/*
 * Branches the tree on whether a career game is being played. The flag is static, so the choice
 * needs neither a GameManager instance nor the blackboard.
 */
#include "rewards/steps/CareerSelector.h"

#include <exception>

#include "controller/GameManager.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CareerSelector, Quillon::BehaviourTree::ConditionNode);
// Several selectors name their outcomes Results: each registers under its own name.
[[maybe_unused]] static const bool kCareerSelectorResultsRegistered = (engine::TypeRegistry::Instance().RegisterEnum<CareerSelector::Results>(
    "CareerSelector.Results", {{"True", CareerSelector::Results::True}, {"False", CareerSelector::Results::False}, {"Error", CareerSelector::Results::Error}}), true);

Quillon::BehaviourTree::ConditionResult CareerSelector::OnEvaluate(const Quillon::BehaviourTree::Value&) {
  try {
    // Read afresh at each evaluation, so a change of mode shows in the next one.
    return GameManager::isInCareerMode ? Results::True : Results::False;
  } catch (const std::exception& error) {
    // Logged and turned into the Error branch.
    engine::Debug::LogException(error);
    return Results::Error;
  }
}
