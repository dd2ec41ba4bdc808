/*
 * Registers gift with the engine's type registry as an AchievementFunction.
 */
#include "missions/gift.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::gift, RYGameEvents::AchievementFunction);
