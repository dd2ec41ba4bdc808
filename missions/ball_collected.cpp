/*
 * Posts the number of balls owned as a ball_collected event when older progress is replayed.
 */
#include "missions/ball_collected.h"

#include "core/gameevents/GameEventsSystem.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::ball_collected, RYGameEvents::AchievementFunction);

namespace RYGameEvents {

bool ball_collected::ThrowEventsForBackwardCompatibility() {
  const std::optional<int32_t> count = Hooks::collectedBallCount ? Hooks::collectedBallCount() : std::nullopt;
  // No bound hook or no known count posts nothing; a known count of 0 is still posted.
  if (!count) return false;
  GameEventsSystem::TriggerGameEvent<ball_collected>(GameEventTriggerData("collectedBallCount", *count));
  return true;
}

}  // namespace RYGameEvents
