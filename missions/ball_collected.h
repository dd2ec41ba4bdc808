#pragma once
// The game event of a ball whose cards arrived; missions and achievements count it.

#include "core/gameevents/GameEventFunction.h"

namespace RYGameEvents {

class ball_collected : public GameEventFunction {};

}  // namespace RYGameEvents
