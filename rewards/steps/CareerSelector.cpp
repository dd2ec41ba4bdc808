#include "rewards/steps/CareerSelector.h"

#include <exception>

#include "core/GameManager.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CareerSelector, Quillon::BehaviourTree::ConditionNode);
ENGINE_REGISTER_ENUM(CareerSelector::Results, True, False, Error);

Quillon::BehaviourTree::ConditionResult CareerSelector::OnEvaluate(const Quillon::BehaviourTree::Value&) {
  try {
    return GameManager::isInCareerMode ? Results::True : Results::False;
  } catch (const std::exception& error) {
    engine::Debug::LogException(error);
    return Results::Error;
  }
}
