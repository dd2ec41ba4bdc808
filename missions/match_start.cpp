/*
 * Registers match_start with the engine's type registry as an AchievementFunction.
 */
#include "missions/match_start.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::match_start, RYGameEvents::AchievementFunction);
