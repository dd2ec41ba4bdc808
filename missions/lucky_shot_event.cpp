/*
 * Registers lucky_shot_event with the engine's type registry as an AchievementFunction.
 */
#include "missions/lucky_shot_event.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::lucky_shot_event, RYGameEvents::AchievementFunction);
