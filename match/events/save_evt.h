#pragma once
// The game event of the opponent's shot has ended in a penalty-kick match; "saved" tells whether the keeper touched it.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class save_evt : public AchievementFunction {};

}  // namespace RYGameEvents
