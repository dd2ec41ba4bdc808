#pragma once
// Base of every kind of gameplay fact. The bus keeps one instance of each
// registered kind (engine/TypeRegistry.h, registered with this base).

#include <vector>

#include "core/gameevents/GameEventTriggerData.h"

namespace RYGameEvents {

class GameEventItem;

class GameEventFunction {
 public:
  virtual ~GameEventFunction() = default;
  virtual void Startup() {}
  virtual void Trigger(const GameEventTriggerData& /*triggerData*/) {}
  // updatedGameEventItems: the items whose condition held, or null when none did.
  virtual void AfterTrigger(const GameEventTriggerData& /*triggerData*/,
                            const std::vector<GameEventItem*>* /*updatedGameEventItems*/) {}
};

}  // namespace RYGameEvents
