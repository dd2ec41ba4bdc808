/*
 * Fills one shared binding step by step and returns the builder after each step, so calls can be
 * chained. Once Create has handed the binding over, the setters find a null pointer and change
 * nothing.
 */
#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"

namespace RYGameEvents {

GameEventFunctionToDelegateBuilder& GameEventFunctionToDelegateBuilder::ChooseGameEventFunction(std::type_index type) {
  if (binding_) binding_->gameEventFunctionType = type;
  return *this;
}

GameEventFunctionToDelegateBuilder& GameEventFunctionToDelegateBuilder::ChooseConditionDescriptor(
    std::string condition) {
  if (binding_) binding_->conditionDescriptor = std::move(condition);
  return *this;
}

GameEventFunctionToDelegateBuilder& GameEventFunctionToDelegateBuilder::AddDelegate(
    GameEventActionDelegate delegateFunction, std::string actionDescriptor) {
  if (binding_) {
    // The list stays absent until the first delegate arrives; the bus skips a binding without one.
    if (!binding_->delegatesAndActions) binding_->delegatesAndActions.emplace();
    binding_->delegatesAndActions->push_back({std::move(delegateFunction), std::move(actionDescriptor)});
  }
  return *this;
}

std::shared_ptr<GameEventFunctionToDelegate> GameEventFunctionToDelegateBuilder::CreateWithSingleDelegate(
    std::type_index type, GameEventActionDelegate delegateFunction, std::string actionDescriptor) {
  // No condition is set here, so the delegate runs on each trigger of the kind.
  return GameEventFunctionToDelegateBuilder()
      .ChooseGameEventFunction(type)
      .AddDelegate(std::move(delegateFunction), std::move(actionDescriptor))
      .Create();
}

}  // namespace RYGameEvents
