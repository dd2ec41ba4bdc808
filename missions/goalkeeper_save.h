#pragma once
// The game event of a shot the local keeper faced; "saved" tells whether
// the keeper touched the ball.

#include "core/gameevents/GameEventFunction.h"

namespace RYGameEvents {

class goalkeeper_save : public GameEventFunction {};

}  // namespace RYGameEvents
