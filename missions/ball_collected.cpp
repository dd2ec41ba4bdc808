#include "missions/ball_collected.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::ball_collected, RYGameEvents::AchievementFunction);
