#pragma once
// The game event of a bag opened (bagOpen 1) or of its cards all shown (bagOpen 0,
// with what it held); missions and achievements count it.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class open_bag : public AchievementFunction {};

}  // namespace RYGameEvents
