#pragma once
// One binding of a subscriber to a game-event kind: an optional condition in
// the action language and the delegates to call with their action texts.

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/gameevents/GameEventTriggerData.h"

namespace RYGameEvents {

class GameEventItem;

using GameEventActionDelegate = std::function<void(GameEventItem* thisGameEventItem,
                                                   const GameEventTriggerData* triggerData,
                                                   const std::string& actionData)>;

struct GameEventFunctionToDelegate {
  struct DelegateAndActionContainer {
    GameEventActionDelegate delegateFunction;
    std::string actionDescriptor;
  };

  std::optional<std::type_index> gameEventFunctionType;
  // Empty or absent: always.
  std::optional<std::string> conditionDescriptor;
  std::optional<std::vector<DelegateAndActionContainer>> delegatesAndActions;
};

}  // namespace RYGameEvents
