/*
 * Enters AchievementFunction in the type registry with GameEventFunction as its base.
 */
#include "core/gameevents/AchievementFunction.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::AchievementFunction, RYGameEvents::GameEventFunction);
