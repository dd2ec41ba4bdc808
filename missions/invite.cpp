/*
 * Registers invite with the engine's type registry as an AchievementFunction.
 */
#include "missions/invite.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::invite, RYGameEvents::AchievementFunction);
