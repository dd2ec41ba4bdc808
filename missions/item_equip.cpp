/*
 * Registers item_equip with the engine's type registry as an AchievementFunction.
 */
#include "missions/item_equip.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::item_equip, RYGameEvents::AchievementFunction);
