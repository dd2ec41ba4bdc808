/*
 * Registers save_evt with the engine and posts it, carrying "saved" as 1 or 0.
 */
#include "match/events/save_evt.h"

#include "core/gameevents/GameEventsSystem.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::save_evt, RYGameEvents::AchievementFunction);

namespace RYGameEvents {

void TriggerSave(bool saved) {
  GameEventsSystem::TriggerGameEvent<save_evt>(GameEventTriggerData("saved", saved ? 1 : 0));
}

}  // namespace RYGameEvents
