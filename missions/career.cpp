#include "missions/career.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::career, RYGameEvents::AchievementFunction);
