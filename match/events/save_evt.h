#pragma once
// The game event of the opponent's shot has ended in a penalty-kick match; "saved" tells whether the keeper touched it.

#include "core/gameevents/AchievementFunction.h"

namespace RYGameEvents {

class save_evt : public AchievementFunction {};

// Posts the event; it sits beside the event rather than with the missions'
// other triggers because the ball that posts it is below the missions.
void TriggerSave(bool saved);

}  // namespace RYGameEvents
