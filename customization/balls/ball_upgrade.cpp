#include "customization/balls/ball_upgrade.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::ball_upgrade, RYGameEvents::AchievementFunction);
