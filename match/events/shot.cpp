/*
 * Registers shot with the engine, naming AchievementFunction as its base.
 */
#include "match/events/shot.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::shot, RYGameEvents::AchievementFunction);
