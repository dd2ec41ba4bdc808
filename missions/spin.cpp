/*
 * Registers spin with the engine's type registry as an AchievementFunction.
 */
#include "missions/spin.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::spin, RYGameEvents::AchievementFunction);
