/*
 * Registers login_evt with the engine's type registry as an AchievementFunction.
 */
#include "missions/login_evt.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::login_evt, RYGameEvents::AchievementFunction);
