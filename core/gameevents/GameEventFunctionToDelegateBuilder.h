/*
 * Collects a game-event kind, a condition and delegates into one binding that subscribers add to
 * their item. Setters may come in any order, but Create has to be last because it moves the
 * binding out of the builder.
 */
#pragma once
// Fluent builder of one binding.

#include <memory>
#include <string>
#include <typeindex>

#include "core/gameevents/GameEventFunctionToDelegate.h"

namespace RYGameEvents {

class GameEventFunctionToDelegateBuilder {
 public:
  GameEventFunctionToDelegateBuilder() : binding_(std::make_shared<GameEventFunctionToDelegate>()) {}

  GameEventFunctionToDelegateBuilder& ChooseGameEventFunction(std::type_index type);
  // Deduces the type index from T, which must be the concrete kind, since the bus looks kinds up
  // by exact type.
  template <class T>
  GameEventFunctionToDelegateBuilder& ChooseGameEventFunction() {
    return ChooseGameEventFunction(std::type_index(typeid(T)));
  }
  GameEventFunctionToDelegateBuilder& ChooseConditionDescriptor(std::string condition);
  GameEventFunctionToDelegateBuilder& AddDelegate(GameEventActionDelegate delegateFunction,
                                                  std::string actionDescriptor);
  // Hands the binding over; a second call gives null.
  std::shared_ptr<GameEventFunctionToDelegate> Create() { return std::move(binding_); }

  static std::shared_ptr<GameEventFunctionToDelegate> CreateWithSingleDelegate(
      std::type_index type, GameEventActionDelegate delegateFunction, std::string actionDescriptor);

 private:
  // Null after Create.
  std::shared_ptr<GameEventFunctionToDelegate> binding_;
};

}  // namespace RYGameEvents
