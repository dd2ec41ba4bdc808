/*
 * Registers open_bag with the engine's type registry as an AchievementFunction.
 */
#include "missions/open_bag.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::open_bag, RYGameEvents::AchievementFunction);
