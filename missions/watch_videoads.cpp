/*
 * Registers watch_videoads with the engine's type registry as an AchievementFunction.
 */
#include "missions/watch_videoads.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::watch_videoads, RYGameEvents::AchievementFunction);
