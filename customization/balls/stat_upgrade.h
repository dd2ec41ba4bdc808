#pragma once
// The game event of a stat bought its next level; missions and achievements count it.

#include "core/gameevents/GameEventFunction.h"

namespace RYGameEvents {

class stat_upgrade : public GameEventFunction {};

}  // namespace RYGameEvents
