#pragma once
// Posts the game events that advance missions and achievements.

#include "core/gameevents/GameEventTriggerData.h"
#include "core/gameevents/GameEventsSystem.h"

class ReroraMissionEventUtils {
 public:
  template <class T>
  static void TriggerGameEvent(const RYGameEvents::GameEventTriggerData& data) {
    RYGameEvents::GameEventsSystem::TriggerGameEvent<T>(data);
  }
  // saved: the keeper touched the ball.
  static void TriggerSave(bool saved);
};
