/*
 * Registers level_up with the engine's type registry as an AchievementFunction.
 */
#include "missions/level_up.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::level_up, RYGameEvents::AchievementFunction);
