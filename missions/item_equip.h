#pragma once
// The game event of the player equipped a ball, an item, a trail or an emote.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class item_equip : public AchievementFunction {};

}  // namespace RYGameEvents
