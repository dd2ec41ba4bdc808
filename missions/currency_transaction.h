#pragma once
// The game event of the coin or cash balance changed.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class currency_transaction : public AchievementFunction {};

}  // namespace RYGameEvents
