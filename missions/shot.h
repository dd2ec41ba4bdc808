#pragma once
// The game event of a finished shot by the local striker; missions and
// achievements count it.

#include "core/gameevents/GameEventFunction.h"

namespace RYGameEvents {

class shot : public GameEventFunction {};

}  // namespace RYGameEvents
