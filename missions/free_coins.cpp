/*
 * Registers free_coins with the engine's type registry as an AchievementFunction.
 */
#include "missions/free_coins.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::free_coins, RYGameEvents::AchievementFunction);
