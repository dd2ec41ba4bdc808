#include "customization/balls/stat_upgrade.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::stat_upgrade, RYGameEvents::AchievementFunction);
