#include "match/events/save_evt.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::save_evt, RYGameEvents::AchievementFunction);
