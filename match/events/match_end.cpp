/*
 * Registers match_end with the engine, naming AchievementFunction as its base.
 */
#include "match/events/match_end.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::match_end, RYGameEvents::AchievementFunction);
